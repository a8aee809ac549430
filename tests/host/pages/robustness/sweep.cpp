/*
 * Runs a test case in a forked copy of the process and supplies the steps that drive setup from
 * power-on to the start of a boot option. The child sends its result back through a pipe as bytes
 * and tells by its exit status whether a check failed. The steps build on each other: prepare the
 * board, power on, wait for setup, visit the pages from the advanced mode, then leave. Most steps
 * record failures with the test framework instead of returning them, which is why the child counts
 * them.
 */
#include "tests/host/pages/robustness/sweep.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/boot/boot_options.h"
#include "engine/engine.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "gui/view/root_window.h"
#include "pages/advanced/form_pages.h"
#include "pages/boot/bbs_menu_page.h"
#include "pages/boot/boot_menu_page.h"
#include "pages/boot/boot_order_page.h"
#include "pages/changes/change_summary.h"
#include "pages/model/navigation.h"
#include "pages/top_bar/date_time_page.h"
#include "pages/visit/exit_actions.h"
#include "pages/visit/flash_tool_entry.h"
#include "pages/visit/graphical_setup.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"

namespace orvo::test {
namespace {

// When the alarm goes off, its signal ends the child, so a hang becomes a failed case instead of
// blocking the sweep.
constexpr unsigned kSecondsForOneRun = 300;

int FailureCount() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

[[noreturn]] void RunAsChild(int output, const std::function<Bytes()>& run) {
  alarm(kSecondsForOneRun);
  // The fork copies the results recorded so far, so only a count that has grown since then is this
  // case's own failure.
  const int before = FailureCount();
  const Bytes result = run();
  const bool written = write(output, result.data(), result.size()) == static_cast<ssize_t>(result.size());
  std::fflush(stdout);
  // _exit skips the parent's exit handlers and does not flush stdio, hence the flush before it.
  _exit(!written || FailureCount() != before);
}

void Expect(PageId page) {
  EXPECT_TRUE(IsShown(page)) << "page " << static_cast<int>(page) << ": " << Shows(u"(that page)").message();
}

void ClickText(Str text) { Click(GetHiiString(text)); }

void LookAt(PageId page, uint16_t key) {
  Key(key);
  Expect(page);
  Escape();
}

void VisitEveryForm() {
  // Remembered so that the sweep ends on the form where it began.
  const uint16_t first = CurrentForm()->item.page->pageNumber;
  for (uint16_t number = 0; const SetupPage* page = GetPageRecord(number); ++number) {
    if (page->hiiHandle && page->formId) RunInsideSetup([number] { ShowFormPage(number); });
  }
  RunInsideSetup([first] { ShowFormPage(first); });
}

void VisitEasyMode() {
  Key(SCAN_F7);
  Expect(PageId::Easy);
  RunInsideSetup(ShowBootMenu);
  Expect(PageId::BootMenu);
  Escape();
  Key(SCAN_F7);
}

void VisitUpdateTool() {
  RunInsideSetup(gEnterFlashTool);
  if (IsShown(PageId::UpdateMethod)) Escape();
  Expect(PageId::FlashTool);
  Escape();
  Key(SCAN_LEFT);
  Enter();
  Expect(PageId::Advanced);
}

void VisitFrontPages() {
  RunInsideSetup(ConfirmLeaveToFrontPage);
  ClickText(Str::Ok);
  Expect(PageId::Front);
  RunInsideSetup(ShowBootOrderPage);
  Expect(PageId::BootOrder);
  RunInsideSetup(ShowBbsMenuPage);
  Expect(PageId::BbsMenu);
  RunInsideSetup(EnterGraphicalSetup);
  // Setup may come back in easy mode, but the caller expects the advanced mode next.
  if (IsShown(PageId::Easy)) Key(SCAN_F7);
}

}  // namespace

std::optional<Bytes> RunIsolated(const Ascii& label, const std::function<Bytes()>& run) {
  int ends[2];
  if (pipe(ends) != 0) std::abort();
  // Text still in the buffer would be copied by the fork and printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) RunAsChild(ends[1], run);
  // While this end stays open here, the read below would never see the end of the data.
  close(ends[1]);

  Bytes result;
  uint8_t block[4096];
  // Read to the end before waiting: a child with more to write than the pipe holds would block,
  // and waitpid with it.
  for (ssize_t size; (size = read(ends[0], block, sizeof(block))) > 0;)
    result.insert(result.end(), block, block + size);
  close(ends[0]);
  int status = -1;
  waitpid(child, &status, 0);
  // Zero means a normal exit with code 0; a signal or another code gives a different value.
  if (status == 0) return result;
  ADD_FAILURE() << "in the case: " << label;
  return std::nullopt;
}

std::vector<size_t> CasesToRun(size_t count, size_t sample) {
  size_t first = 0;
  // Setting the lowest bit keeps the stride above zero when count is below sample. For 100 cases
  // and a sample of 8 it is 12 | 1 = 13, which gives cases 0, 13 and so on to 91.
  size_t stride = (count / sample) | 1;
  if (const char* share = std::getenv("ORVO_SWEEP")) std::sscanf(share, "%zu/%zu", &first, &stride);
  std::vector<size_t> cases;
  for (size_t number = first; number < count; number += stride) cases.push_back(number);
  std::printf("running %zu of %zu cases\n", cases.size(), count);
  return cases;
}

Bytes Pack(const std::vector<fake::Variable>& variables) {
  ByteWriter packed;
  for (const auto& [name, guid, attributes, data] : variables) {
    packed.TerminatedString(name).Write(guid).U32(attributes).U32(data.size()).Append(data);
  }
  return packed.Finish();
}

std::vector<fake::Variable> Unpack(ByteSpan packed) {
  std::vector<fake::Variable> variables;
  for (ByteReader reader(packed); !reader.Rest().empty();) {
    // Elements of a braced list are evaluated from left to right, so the fields are read in the
    // order in which Pack wrote them. The inner U32 is the length of the data after it.
    variables.push_back({reader.TerminatedString(), *LoadAt<EFI_GUID>(reader.Take(sizeof(EFI_GUID))), reader.U32(),
                         ToBytes(reader.Take(reader.U32()))});
  }
  return variables;
}

void PrepareBootableBoard() {
  PrepareBoard();
  AddBootOption(1);
  AddBootOption(2);
  WriteOrder(kBootOrderName, OptionOrder{1, 2});
  LoadDriverImage();
  AddSetupDataSection(fake::ReadHostFile("generated/setup_data.bin"));
  fake::ConnectConsoles();
}

bool PowerOnWithSetupKey() {
  // Queued before the entry runs, so the key is already waiting when the driver first looks.
  fake::Keyboard().waiting.push_back(fake::ScanKey(SCAN_DELETE));
  if (EFI_ERROR(ImageMain())) return false;
  fake::Start([] { gEngine.protocol.RunBootFlow(); });
  return true;
}

bool IsSetupOnScreen() { return CRootWindow::Instance().GetTopNode() && !IsShown(PageId::Blank); }

bool RunUntilSetup() {
  if (!fake::RunUntil(IsSetupOnScreen)) return false;
  Settle();
  return true;
}

void VisitEveryPage() {
  if (IsShown(PageId::Easy)) Key(SCAN_F7);
  ASSERT_TRUE(IsShown(PageId::Advanced)) << Shows(u"(the advanced mode)").message();
  VisitEveryForm();
  LookAt(PageId::MessageBox, SCAN_F1);
  LookAt(PageId::Favourites, SCAN_F3);
  LookAt(PageId::Fan, SCAN_F6);
  LookAt(PageId::ChangeSummary, SCAN_F10);
  RunInsideSetup(ShowLastModifiedPage);
  Escape();
  RunInsideSetup(OpenDateTimePage);
  Expect(PageId::DateTime);
  Escape();
  VisitUpdateTool();
  VisitEasyMode();
  VisitFrontPages();
  Expect(PageId::Advanced);
}

void DiscardAndBoot() {
  // Earlier boots in the same process have left their numbers here, so the wait is for one more,
  // not for the first.
  const size_t started = Images().numbers.size();
  RunInsideSetup(ConfirmExitWithoutSaving);
  ClickText(Str::Ok);
  EXPECT_TRUE(fake::RunUntil([started] { return Images().numbers.size() > started; }));
}

}  // namespace orvo::test

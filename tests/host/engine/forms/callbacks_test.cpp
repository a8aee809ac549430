// The exchange with a formset's driver: callbacks, action requests, BrowserCallback and routing.
#include <set>

#include "base/config_strings.h"
#include "base/event.h"
#include "base/pool.h"
#include "engine/engine.h"
#include "engine/exit/exit_actions.h"
#include "engine/forms/callback_context.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/date_time.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/formsets.h"
#include "engine/forms/page_commit.h"
#include "engine/forms/presentation.h"
#include "engine/hooks/hooks.h"
#include "engine/passwords/passwords.h"
#include "engine/startup/hii_protocols.h"
#include "engine/variables/store.h"
#include "tests/fake/hii.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "tests/host/support/config_grammar.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {
namespace {

using FormsCallbacks = FormsTest;
using Call = SampleDriver::Call;

// Plays the driver's side of a formset: the sample driver records its calls and config strings,
// and onCall decides its answers. A typical test calls Enter, sets onCall, edits a question and
// compares Value, which reads the cache, with Stored, which reads the variable. An edit stays in
// the cache until a save, a page commit or an action request from the driver carries it to the
// store. BrowserCallback exchanges cached data only while a callback runs, so most of its calls
// are made from within onCall.
constexpr EFI_GUID kSample = sample_forms::kForms.formSetGuid;

// Hands a config string to the browser, as the false for retrieving says. The text is taken by
// value because the protocol wants a writable buffer; the size stays 0, so the string's terminator
// marks its end.
EFI_STATUS SendToBrowser(String text, const EFI_GUID* guid = nullptr, const char16_t* name = nullptr) {
  size_t size = 0;
  return gFormBrowser.BrowserCallback(&gFormBrowser, &size, text.data(), false, guid, name);
}

TEST_F(FormsCallbacks, AVisitOpensRetrievesChangesAndCloses) {
  Enter();
  Edit(Question::SmallLevel, 1);
  ShutdownSetupEngine();
  // In UEFI's numbering, the entry opens the form (3) and retrieves (2), the edit sends changing
  // (0) and changed (1), and the shutdown closes the form (4).
  EXPECT_THAT(ActionsFor(Question::SmallLevel), ElementsAre(3, 2, 0, 1, 4));
}

TEST_F(FormsCallbacks, TheDriversAnswerDecidesWhatIsKept) {
  Enter();
  // The store starts at 2, the edit asks for 7 and the driver makes it 8. Success and
  // EFI_UNSUPPORTED keep the 8 and go on to the changed call. EFI_NOT_FOUND keeps the 8 too but
  // ends there, and EFI_ACCESS_DENIED goes back to 2.
  const struct {
    EFI_STATUS answer;
    uint8_t kept;
    size_t calls;
  } cases[] = {{EFI_SUCCESS, 8, 2}, {EFI_UNSUPPORTED, 8, 2}, {EFI_NOT_FOUND, 8, 1}, {EFI_ACCESS_DENIED, 2, 1}};
  for (const auto& each : cases) {
    WriteQuestionBytes(Control(Question::SmallLevel), Bytes{2});
    sample.calls.clear();
    sample.onCall = [&](const Call& call) {
      // While the change is being offered, the cache still holds the old 2, and the new value
      // exists only in the call. The changed call comes after the cache has taken the 8.
      EXPECT_EQ(Value(Question::SmallLevel), call.action == EFI_BROWSER_ACTION_CHANGING ? 2u : 8u);
      call.value.u8 += call.action == EFI_BROWSER_ACTION_CHANGING;
      return each.answer;
    };
    // EFI_UNSUPPORTED counts as consent and becomes EFI_SUCCESS; the other two errors reach the
    // caller as they are.
    EXPECT_EQ(Edit(Question::SmallLevel, 7), each.calls == 2 ? EFI_SUCCESS : each.answer);
    EXPECT_EQ(Value(Question::SmallLevel), each.kept);
    EXPECT_EQ(sample.calls.size(), each.calls);
  }
}

TEST_F(FormsCallbacks, TextsTravelInATokenThatIsEmptiedAfterwards) {
  Enter();
  StringToken token = 0;
  sample.onCall = [&](const Call& call) {
    token = call.value.string;
    // Only the first call finds "typed". The changed call sees the driver's own text, already cut
    // to the field, and leaves it alone.
    if (GetHiiString(sample.HiiHandle(), token) == u"typed") sample.SetText(token, u"far too long");
    return EFI_SUCCESS;
  };
  Edit(Question::WideLabel, TextAtWidth(u"typed", 16));
  // The field has 16 bytes, which is 8 characters. "far too long" is cut to exactly these, without
  // room for a terminator.
  EXPECT_EQ(ReadQuestionText(Control(Question::WideLabel)), u"far too ");
  // The token still exists but holds an empty text, so what was typed does not linger in the
  // string database.
  EXPECT_EQ(FindHiiString(sample.HiiHandle(), token), u"");
}

TEST_F(FormsCallbacks, ASetupPasswordIsEncodedOnceAndADrivePasswordNeverStored) {
  Enter();
  for (const Question id : {Question::SetupPassword, Question::DrivePassword}) {
    SetPendingQuestionText(&Control(id), u"abc");
    EXPECT_EQ(InvokeQuestionCallback(Control(id), uint16_t(id), EngineAction::Change), EFI_SUCCESS);
  }
  // A retrieve after the change must not encode the stored password a second time; the result has
  // to equal one encoding of "abc".
  InvokeAllQuestionCallbacks(EngineAction::Retrieve);
  EXPECT_EQ(ReadQuestionBytes(Control(Question::SetupPassword), 40), EncodePassword(u"abc", 40));
  EXPECT_TRUE(IsAllZero(ReadQuestionBytes(Control(Question::DrivePassword), 64)));
}

TEST_F(FormsCallbacks, ASaveRoutesWholeVarStoresAndNothingWithoutStorage) {
  Enter();
  // Kept to show at the end that questions without storage have not leaked into the Setup
  // variable.
  const auto setup = ReadVariable(SetupSettings::kName, SetupSettings::kGuid);
  EXPECT_EQ(Value(Question::NamedLang), 0x0102u);
  EXPECT_EQ(ReadQuestionText(Control(Question::NamedHost)), u"pc");
  Edit(Question::SmallFast, 1);
  Edit(Question::SmallLevel, 0xAB);
  Edit(Question::Loose, 1);
  Edit(Question::DirectFirst, 5);
  Edit(Question::NamedHost, TextAtWidth(u"né", 12));
  // The edited question holds 1 and its neighbour still 0. Both live without storage, yet each has
  // a place of its own.
  EXPECT_EQ(Value(Question::Loose) - Value(Question::LooseNumber), 1u);

  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  // The whole 4-byte store is sent although two bytes changed. VALUE lists the bytes from last to
  // first: 01 at offset 0 and ab at offset 1 become 0000ab01.
  EXPECT_TRUE(sample.routed.at(0).ends_with(u"&OFFSET=0&WIDTH=4&VALUE=0000ab01"));
  // A text in a name/value store goes out character by character in reading order, four digits
  // each: n is 006e and é is 00e9.
  EXPECT_EQ(sample.named[1].second, u"006e00e9");
  EXPECT_EQ(Stored(u"Direct"), NumberAtWidth(5, 16));
  EXPECT_EQ(ReadVariable(SetupSettings::kName, SetupSettings::kGuid), setup);
}

TEST_F(FormsCallbacks, EveryConfigStringFollowsTheGrammar) {
  // Recording starts before Enter so that the requests of the entry are checked as well.
  const fake::RoutedStrings strings;
  Enter();
  gFormsPlace.currentPage = Page(Form::Storage).pageNumber;
  Edit(Question::SmallLevel, 0xAB);
  Edit(Question::NamedLang, 0x0A0B);
  Edit(Question::NamedHost, TextAtWidth(u"host", 12));
  ASSERT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  CommitPage(Page(Form::Storage).pageNumber);
  RefreshQuestionValue(Control(Question::WidePolled));

  const auto has = [](const std::vector<String>& all, StringView part) {
    return std::any_of(all.begin(), all.end(), [&](const String& one) { return one.find(part) != String::npos; });
  };
  // The grammar loops below would pass over empty lists. These checks first make sure that
  // name/value and block strings, requests and answers are all among the recorded ones.
  EXPECT_TRUE(has(strings.requests, u"&NAME=&PATH=") && has(strings.requests, u"&Host") &&
              has(strings.requests, u"&OFFSET="));
  EXPECT_TRUE(has(strings.configurations, u"&Lang=") && has(strings.configurations, u"&VALUE="));
  for (const String& request : strings.requests) EXPECT_EQ(ConfigRequestFault(request), u"") << ToAscii(request);
  for (const String& sent : strings.configurations) EXPECT_EQ(ConfigRespFault(sent), u"") << ToAscii(sent);

  sample.onCall = [](const Call&) {
    size_t size = 0;
    // Asked without a buffer, the browser reports the size in bytes, from which the length of the
    // string is worked out for the second call.
    gFormBrowser.BrowserCallback(&gFormBrowser, &size, nullptr, true, &kSample, u"Small");
    String text(size / sizeof(char16_t), 0);
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &size, text.data(), true, &kSample, u"Small"), EFI_SUCCESS);
    EXPECT_EQ(ConfigBodyFault(ViewOf(text.c_str())), u"");
    return EFI_SUCCESS;
  };
  InvokeQuestionCallback(Control(Question::Run), uint16_t(Question::Run), EngineAction::Change);
}

// A varstore is asked of its driver's Config Access itself, with the request that routing would hand the driver, and
// reads as routing's answer to that request reads.
TEST_F(FormsCallbacks, AVarStoreIsAskedOfItsDriverAsRoutingWouldAskIt) {
  const fake::RoutedStrings strings;
  Enter();
  // Reading the varstores at the entry must not pass through the routing protocol, although the
  // driver itself was asked.
  EXPECT_THAT(strings.routedRequests, IsEmpty());
  EXPECT_FALSE(strings.requests.empty());

  size_t compared = 0;
  for (VariableIndex index : AllVariables()) {
    const SetupVariable variable = *GetVariableRecord(index);
    if (variable.hiiHandle != sample.HiiHandle() || variable.cacheOnly || IsDirectVariable(index)) continue;
    SCOPED_TRACE(ToAscii(variable.name));
    Bytes direct;
    ASSERT_EQ(ReadVariableConfig(variable, direct, 0, variable.size), EFI_SUCCESS);
    // ReadVariableConfig has just sent this request, so it is the last one recorded. Sending the
    // same string through routing makes the two answers comparable.
    const String request = strings.requests.back();

    PoolPtr<char16_t> answer;
    const char16_t* progress = nullptr;
    ASSERT_EQ(gHii.configRouting->ExtractConfig(gHii.configRouting, request.c_str(), &progress, answer.Out()),
              EFI_SUCCESS);
    Bytes routed(variable.size);
    const StringView text = ViewOf(answer.Get());
    // A name/value answer is decoded by its keys, a buffer answer by its offset blocks.
    ASSERT_TRUE(variable.nameValue ? DecodeNameValue(text, variable.name, routed) : DecodeBlocks(text, routed));
    EXPECT_EQ(direct, routed);
    EXPECT_EQ(strings.requests.back(), request) << "routing hands the driver the request as it is";
    ++compared;
  }
  // Guards against a filter that leaves nothing to compare.
  EXPECT_GE(compared, 2u) << "a buffer varstore and a name/value varstore";
}

TEST_F(FormsCallbacks, ApplyingAFormStoresItsPagesAndKeepsOtherEdits) {
  Enter();
  gFormsPlace.currentPage = Page(Form::Storage).pageNumber;
  Edit(Question::SmallFast, 1);
  Edit(Question::SmallPort, 0x0302);
  // The request is raised during the changing call, yet the value in hand belongs to the apply:
  // the 9 must be in the store afterwards.
  sample.onCall = [](const Call& call) {
    if (call.action == EFI_BROWSER_ACTION_CHANGING) call.request = EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
    return EFI_SUCCESS;
  };
  Edit(Question::WidePolled, 9);
  // The port 0x0302 is on the applied form and lands as 2, 3 at offset 2. The first byte belongs
  // to another form's question and stays 0 in the store, though both share one varstore.
  EXPECT_THAT(Stored(u"Small"), ElementsAre(0, 0, 2, 3));
  EXPECT_EQ(Stored(u"Wide").at(GetQuestionVarOffset(Control(Question::WidePolled))), 9);
  // The other form's edit is not lost either; it still waits in the cache.
  EXPECT_EQ(Value(Question::SmallFast), 1u);

  // A commit follows the references to other forms, and here they form a circle, so pages already
  // visited must end the search.
  EXPECT_EQ(CommitPage(Page(Form::Kinds).pageNumber), EFI_SUCCESS) << "its REF leads to the first form, and back";
  EXPECT_EQ(Stored(u"Small").at(0), 1);
}

TEST_F(FormsCallbacks, ARefusedWriteIsAFailedSaveWhateverTheDriverAnswersAfterwards) {
  Enter();
  MessageBoxRecorder boxes;
  sample.namedWriteStatus = EFI_OUT_OF_RESOURCES;
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved) << "a store that changes nothing may refuse";
  EXPECT_THAT(boxes.shown, IsEmpty());

  Edit(Question::NamedLang, 0x0A0B);
  Edit(Question::SmallLevel, 9);
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Incomplete);
  // Reading back cannot reveal the failure, since the driver repeats the new value. The save has
  // to go by the status of the write.
  EXPECT_EQ(sample.named[0].second, u"0a0b") << "the driver answers with the value that it did not keep";
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].body, u"These settings could not be saved:\nLanguage") << "by prompt, not by store";
  // One refused store must not keep the others from being written.
  EXPECT_EQ(Stored(u"Small").at(1), 9);
}

TEST_F(FormsCallbacks, ADriversCommitThatFailsIsReportedAndKeepsTheFormOpen) {
  Enter();
  MessageBoxRecorder boxes;
  // Static, because the lambda that counts may not capture anything if it is to become a plain
  // function pointer.
  static int closed = 0;
  FormsPresentation counting = gFormsPresentation;
  counting.closeCurrentForm = [] { ++closed; };
  const FormsPresentationTakeover presentation(counting);
  gFormsPlace.currentPage = Page(Form::Storage).pageNumber;
  sample.namedWriteStatus = EFI_DEVICE_ERROR;
  SetCurrentLanguageCode("fr-FR");
  // The report is expected in the current language, both for its sentence and for the question's
  // prompt, so the prompt needs a French text.
  sample.SetText(Control(Question::NamedHost).promptToken, u"Hôte", "fr-FR");

  // This edit sits on the form to be committed, in the store that refuses writes. It stays pending
  // through both rounds, which is why each of them fails.
  Edit(Question::NamedHost, TextAtWidth(u"new", 12));
  for (const EFI_BROWSER_ACTION_REQUEST request :
       {EFI_BROWSER_ACTION_REQUEST_FORM_APPLY, EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT}) {
    sample.onCall = [=](const Call& call) {
      if (call.action == EFI_BROWSER_ACTION_CHANGING) call.request = request;
      return EFI_SUCCESS;
    };
    Edit(Question::WidePolled, 3);
  }
  // Neither request may close the form, not even the one that submits and exits, or the user would
  // lose sight of the unsaved value.
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].body, u"Ces paramètres n'ont pas pu être enregistrés :\nHôte");

  sample.namedWriteStatus = EFI_SUCCESS;
  // onCall still asks to submit and exit, as in the last round. Now that the driver accepts the
  // write, the form closes once and no further box appears.
  Edit(Question::WidePolled, 4);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(FormsCallbacks, DiscardingAFormDropsTheValueInHand) {
  Enter();
  static bool closed = false;
  FormsPresentation noting = gFormsPresentation;
  noting.closeCurrentForm = [] { closed = true; };
  const FormsPresentationTakeover presentation(noting);
  gFormsPlace.currentPage = Page(Form::Basics).pageNumber;
  // An earlier edit on the same form, which the discard has to take back along with the one in
  // progress.
  Edit(Question::WideCount, 50);
  sample.onCall = [](const Call& call) {
    if (call.action == EFI_BROWSER_ACTION_CHANGING) call.request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
    return EFI_SUCCESS;
  };
  Edit(Question::SmallLevel, 9);
  // The 9 was still being offered when the driver asked for the discard, so it must not be put
  // into the cache afterwards.
  EXPECT_EQ(Value(Question::SmallLevel), 0u);
  EXPECT_EQ(Value(Question::WideCount), 7u);
  EXPECT_TRUE(closed);
}

TEST_F(FormsCallbacks, AVarStoreThatCannotBeReadIsNeverWrittenOver) {
  const MessageBoxRecorder boxes;
  Enter();
  Edit(Question::WideCount, 50);
  ASSERT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  const Bytes saved = Stored(u"Wide");

  // A driver out of memory cannot hand its varstores over, so a commit has nothing to merge its questions into.
  fake::Allocations().FailAll(true);
  // The driver's error comes through unchanged; the commit stops before it writes anything.
  EXPECT_EQ(CommitPage(Page(Form::Storage).pageNumber), EFI_OUT_OF_RESOURCES);
  // The cache then stands in with defaults, which neither a commit nor a save may put over the store.
  FreeVariableSnapshot();
  BuildVariableCache(&gVariables.standardDefaults);
  fake::Allocations().FailAll(false);
  // The cache shows the default 7 while the store holds 50. Writing the cached bytes now would
  // destroy the user's value.
  EXPECT_EQ(Value(Question::WideCount), 7u);
  // Memory is available again at this point, so the refusal rests on the failed read when the
  // cache was built and not on a new failure.
  EXPECT_EQ(CommitPage(Page(Form::Storage).pageNumber), EFI_NOT_READY);
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Incomplete);
  EXPECT_EQ(Stored(u"Wide"), saved);

  FreeVariableSnapshot();
  // A rebuild that can read the store lifts the block: the 50 comes back and saving works again.
  BuildVariableCache(&gVariables.standardDefaults);
  EXPECT_EQ(Value(Question::WideCount), 50u);
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
}

// Reading a store changes nothing, so the cache of a visit takes the reads made for the default sets, unless
// something may have written a store in between.
TEST_F(FormsCallbacks, AnEntryAsksEachVarStoreOnceUnlessItMayHaveChanged) {
  // Counts the reads of one varstore. A buffer store is known by its header, cut before the path
  // because none is given here; a name/value store by the key at the end of the request.
  const auto requestsFor = [&](const char16_t* name) {
    const String header = BuildConfigHeader(kSample, name, {});
    const StringView named = StringView(header).substr(0, header.find(u"&PATH="));
    return std::count_if(sample.extracted.begin(), sample.extracted.end(), [&](const String& request) {
      return request.starts_with(named) || request.ends_with(String(u"&") + name);
    });
  };
  Enter();
  EXPECT_EQ(requestsFor(u"Small"), 1);
  EXPECT_EQ(requestsFor(u"Wide"), 1);
  EXPECT_EQ(requestsFor(u"Lang"), 1);
  EXPECT_EQ(requestsFor(u"Host"), 1);

  // What the build took equals what reading every store again gives, also of a variable that only the cache holds.
  WriteQuestionBytes(Control(Question::LooseNumber), Bytes{5});
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const VariableSets entered = gVariables;
  FreeVariableSnapshot();
  BuildVariableCache(&gVariables.standardDefaults);
  EXPECT_EQ(gVariables.cache, entered.cache);
  EXPECT_EQ(gVariables.stored, entered.stored);

  // A handler that runs between the two may write a store: the cache then holds what the store holds.
  const auto enterAgain = [&] {
    ShutdownSetupEngine();
    sample.extracted.clear();
    Enter();
    return requestsFor(u"Small");
  };
  // Measured and not assumed, so the check below only claims that the hook costs one read more.
  const auto unhooked = enterAgain();
  // The handler runs after the default sets were read and before the cache is built. It writes 9
  // into the second byte of the store, which makes the earlier read stale.
  InstallHookTable({{kHookAfterDefaultSetsLoaded, [] {
                       uint32_t attributes = 0;
                       Bytes small = ReadVariable(u"Small", kSample, &attributes).value();
                       small[1] = 9;
                       WriteVariable(u"Small", kSample, attributes, small);
                     }}});
  EXPECT_EQ(enterAgain(), unhooked + 1);
  EXPECT_EQ(Value(Question::SmallLevel), 9u);
}

TEST_F(FormsCallbacks, BrowserCallbackReachesTheCacheOnlyInsideACallback) {
  Enter();
  // No callback is running here, so there is no formset that the text could belong to.
  EXPECT_EQ(SendToBrowser(u"OFFSET=0&WIDTH=1&VALUE=01"), EFI_UNSUPPORTED);
  const Bytes setup = GetCachedVariable(VariableIndex::Setup);
  sample.onCall = [](const Call&) {
    // The last pair of digits is the first byte, so 44 goes to offset 3, and 33, 22 and 11 fall
    // behind the 4-byte store and are dropped. The single digit 7 is accepted as a byte.
    EXPECT_EQ(SendToBrowser(u"OFFSET=3&WIDTH=4&VALUE=11223344&OFFSET=1&WIDTH=1&VALUE=7"), EFI_SUCCESS);
    // A GUID without a name does not fall back to the formset's first varstore; that happens only
    // when both are left out.
    EXPECT_EQ(SendToBrowser(u"OFFSET=0&WIDTH=1&VALUE=1", &kSample), EFI_NOT_FOUND);
    EXPECT_EQ(SendToBrowser(u"OFFSET=0&WIDTH=1&VALUE=1", &kSample, u"Direct"), EFI_NOT_FOUND);

    size_t size = 0;
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &size, nullptr, true, &kSample, u"Small"),
              EFI_BUFFER_TOO_SMALL);
    String text(size / 2, 0);
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &size, text.data(), true, &kSample, u"Small"), EFI_SUCCESS);
    // The store now holds 00 07 00 44, written from last to first. The view stops at the
    // terminator, which the reported size includes.
    EXPECT_EQ(ViewOf(text.c_str()), u"OFFSET=0&WIDTH=4&VALUE=44000700");
    return EFI_SUCCESS;
  };
  // Both questions run the same exchange. It gives equal results the second time because it writes
  // the same bytes.
  for (const Question id : {Question::Run, Question::ToMapped}) {
    InvokeQuestionCallback(Control(id), uint16_t(id), EngineAction::Change);
  }
  EXPECT_EQ(Value(Question::SmallLevel), 7u) << "a question without storage means its formset's first varstore";
  EXPECT_EQ(GetCachedVariable(VariableIndex::Setup), setup);
  // The entry accounts for 3 and 2. Calling the callback directly sends changing (0) without a
  // changed call after it.
  EXPECT_THAT(ActionsFor(Question::ToMapped), ElementsAre(3, 2, 0));
}

// The forms are opened before the cache of the visit holds their varstores: a driver that takes its browser data
// and hands it back then gets its store's bytes, read once for each of its calls.
TEST_F(FormsCallbacks, AVarStoreNotYetCachedIsReadOnceForEachCallThatAsks) {
  // Makes two calls, one for the size and one for the text, so a caller can see whether the second
  // of them reads the store again.
  const auto retrieve = [] {
    size_t size = 0;
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &size, nullptr, true, &kSample, u"Small"),
              EFI_BUFFER_TOO_SMALL);
    String text(size / 2, 0);
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &size, text.data(), true, &kSample, u"Small"), EFI_SUCCESS);
    return String(ViewOf(text.c_str()));
  };
  std::vector<String> given;
  std::vector<size_t> reads;
  sample.onCall = [&](const Call& call) {
    // Only the opening of a form comes before the cache is filled; the other actions would blur
    // the count.
    if (call.action != EFI_BROWSER_ACTION_FORM_OPEN) return EFI_SUCCESS;
    // The growth of the driver's request list during one callback gives the reads that this
    // callback caused.
    const size_t before = sample.extracted.size();
    given.push_back(retrieve());
    // Handing the text back puts the store's bytes into the cache, where the callbacks that follow
    // find them.
    EXPECT_EQ(SendToBrowser(given.back(), &kSample, u"Small"), EFI_SUCCESS);
    given.push_back(retrieve());
    reads.push_back(sample.extracted.size() - before);
    return EFI_SUCCESS;
  };
  const Bytes small = Stored(u"Small");
  Enter();
  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(reads[0], 1u);
  EXPECT_THAT(std::set(reads.begin() + 1, reads.end()), ElementsAre(0u)) << "the first call's answer is in the cache";
  // A set with one element proves that the answers were identical, before and after the data was
  // handed back.
  EXPECT_THAT(std::set(given.begin(), given.end()), ElementsAre(EncodeBlock(small)));

  // Without an answer nothing reaches the cache, and the next call reads the store afresh.
  ShutdownSetupEngine();
  StartDriver();
  given.clear();
  reads.clear();
  sample.onCall = [&](const Call& call) {
    if (call.action != EFI_BROWSER_ACTION_FORM_OPEN) return EFI_SUCCESS;
    const size_t before = sample.extracted.size();
    // Two retrievals without handing anything back: one read has to serve both, but the cache gets
    // nothing, so the next callback needs a read of its own.
    given.push_back(retrieve());
    given.push_back(retrieve());
    reads.push_back(sample.extracted.size() - before);
    return EFI_SUCCESS;
  };
  Enter();
  EXPECT_THAT(std::set(reads.begin(), reads.end()), ElementsAre(1u));
}

TEST_F(FormsCallbacks, ARefreshTakesOverTheStoreOrElseRetrieves) {
  Enter();
  sample.calls.clear();
  Bytes wide = Stored(u"Wide");
  wide[GetQuestionVarOffset(Control(Question::WidePolled))] = 5;
  wide[GetQuestionVarOffset(Control(Question::WideSignaled))] = 6;
  // The store is changed directly, without the engine or the driver's callback knowing.
  WriteVariable(u"Wide", kSample, kStoredPrivately, wide);

  // The store differs from the cache, so the refresh takes the 5 and has no reason to call the
  // driver.
  EXPECT_EQ(RefreshQuestionValue(Control(Question::WidePolled)), EFI_SUCCESS);
  EXPECT_EQ(Value(Question::WidePolled), 5u);
  EXPECT_THAT(sample.calls, IsEmpty());
  const SetupControl& link = Find([](const SetupControl& control) { return control.type == SetupControlType::Ref; });
  EXPECT_EQ(RefreshQuestionValue(link), EFI_UNSUPPORTED) << "a link holds no value";
  // Now the store and the cache agree. The refresh found nothing new there, so it asks the driver
  // with a retrieve.
  RefreshQuestionValue(Control(Question::WidePolled));
  EXPECT_THAT(ActionsFor(Question::WidePolled), ElementsAre(EFI_BROWSER_ACTION_RETRIEVE));

  SignalEventGroup("5D1E8B70-2C49-4A63-9F85-B07A3E6C14D2"_guid);
  // The signal only notes that the question is due. The value stays at 0 until the notifications
  // are applied, although the store has held the 6 since the write above.
  EXPECT_EQ(Value(Question::WideSignaled), 0u);
  ApplyFormSetNotifications();
  EXPECT_EQ(Value(Question::WideSignaled), 6u);
}

TEST_F(FormsCallbacks, ADefaultStoreAppliesItsOwnValuesAndTheComputedOnes) {
  Enter();
  Edit(Question::SmallLevel, 3);
  ApplyDefaultStore(Control(Question::WideCount), 0x0101);
  EXPECT_EQ(Value(Question::WideCount), 7u);
  EXPECT_EQ(Value(Question::WideComputed), 5u);
  // The three stores give 7, 9 and 8 for one question, so taking one store for another would be
  // noticed.
  ApplyDefaultStore(Control(Question::WideCount), 0x4000);
  EXPECT_EQ(Value(Question::WideCount), 9u) << "a store of the platform's own";
  ApplyDefaultStore(Control(Question::WideCount), EFI_HII_DEFAULT_CLASS_MANUFACTURING);
  EXPECT_EQ(Value(Question::WideCount), 8u) << "the manufacturing default";
}

// Before a store's defaults are applied, the driver of each interactive question is asked for its own with the
// store's action; only a value given with EFI_SUCCESS stands, and the rest take the forms' defaults.
TEST_F(FormsCallbacks, DefaultsAreAskedOfTheDriverFirstAndItsRefusalLeavesThoseOfTheForms) {
  Enter();
  // Three 16-bit values, low byte first: the order 2, 3, 1. The questions start from 1, 2, 3, so
  // the driver's answer can be told from it.
  const Bytes answered{2, 0, 3, 0, 1, 0};
  const auto label = [&] { return LoadString(ReadQuestionBytes(Control(Question::WideLabel), 16)); };
  const auto order = [&] { return ReadQuestionBytes(Control(Question::WideOrder), answered.size()); };
  // Pairs a default store with the action its driver is asked with. In the platform, hardware and
  // firmware ranges the offset within the range is added to the action: 0x4FFF gives the platform
  // action plus 0xFFF. 0x5000 lies just past that range and, like 0x0101, has no action, so the
  // driver is not asked.
  const struct {
    uint16_t store;
    std::optional<EFI_BROWSER_ACTION> action;
  } cases[] = {
      {EFI_HII_DEFAULT_CLASS_STANDARD, EFI_BROWSER_ACTION_DEFAULT_STANDARD},
      {EFI_HII_DEFAULT_CLASS_MANUFACTURING, EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING},
      {EFI_HII_DEFAULT_CLASS_SAFE, EFI_BROWSER_ACTION_DEFAULT_SAFE},
      {0x4000, EFI_BROWSER_ACTION_DEFAULT_PLATFORM},
      {0x4FFF, EFI_BROWSER_ACTION_DEFAULT_PLATFORM + 0xFFF},
      {0x8001, EFI_BROWSER_ACTION_DEFAULT_HARDWARE + 1},
      {0xC002, EFI_BROWSER_ACTION_DEFAULT_FIRMWARE + 2},
      {0x0101, std::nullopt},
      {0x5000, std::nullopt},
  };
  for (const auto& each : cases) {
    Edit(Question::WideLabel, TextAtWidth(u"abc", 16));
    Edit(Question::WideOrder, Bytes{1, 0, 2, 0, 3, 0});
    sample.calls.clear();
    sample.onCall = [&](const Call& call) {
      // The edits above also reach the driver; they must succeed without altering the value.
      if (call.action < EFI_BROWSER_ACTION_DEFAULT_STANDARD) return EFI_SUCCESS;
      // The refusing answer goes to the other interactive questions, so one round covers both
      // outcomes.
      if (call.question != Question::WideOrder) return EFI_INVALID_PARAMETER;
      std::memcpy(&call.value, answered.data(), answered.size());
      return EFI_SUCCESS;
    };
    ApplyDefaultStore(Control(Question::WideCount), each.store);
    SCOPED_TRACE(each.store);
    EXPECT_EQ(ActionsFor(Question::WideOrder), each.action ? std::vector{*each.action} : std::vector<size_t>{});
    // A question whose driver refuses is still asked once, with the same action.
    EXPECT_EQ(ActionsFor(Question::WideLabel), ActionsFor(Question::WideOrder));
    EXPECT_THAT(ActionsFor(Question::WideCount), IsEmpty()) << "not an interactive question";
    if (each.action) EXPECT_EQ(order(), answered);
  }

  // Loading the standard defaults asks the same of every driver's interactive questions.
  Edit(Question::WideLabel, TextAtWidth(u"abc", 16));
  Edit(Question::WideOrder, Bytes{1, 0, 2, 0, 3, 0});
  sample.calls.clear();
  // onCall is still the one of the last round: the order is answered and the rest refused.
  // SmallLevel belongs to another varstore and must be asked as well.
  LoadDefaults(gVariables.standardDefaults, nullptr);
  EXPECT_THAT(ActionsFor(Question::SmallLevel), ElementsAre(EFI_BROWSER_ACTION_DEFAULT_STANDARD));
  EXPECT_EQ(order(), answered);
  EXPECT_EQ(label(), u"node") << "refused: the forms' default";
  EXPECT_EQ(Value(Question::WideCount), 7u);
}

TEST_F(FormsCallbacks, DatesAndTimesGoWhereTheirStorageSays) {
  Enter();
  // Only the year and the second are in range. The month, day, hour and minute must be left out
  // field by field, not make the whole write fail.
  const EFI_TIME outOfRange{.Year = 2024, .Month = 13, .Day = 40, .Hour = 25, .Minute = 61, .Second = 5};
  EFI_TIME time{};
  // One question holds a date and the other a time. Both are read into the same EFI_TIME, so each
  // must fill its own fields and leave the rest.
  for (const Question id : {Question::WideDay, Question::WideAlarm}) {
    WriteDateTimeQuestion(Control(id), outOfRange);
    ReadDateTimeQuestion(Control(id), time);
  }
  // 2024 and 5 were written; May 6 and 10:20 are what the questions held before.
  EXPECT_THAT((std::array<int, 6>{time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second}),
              ElementsAre(2024, 5, 6, 10, 20, 5));
  // Questions with a varstore must not touch the clock, which still shows its own year.
  EXPECT_EQ(fake::Runtime().time.Year, 2030);

  // This question stores its value in the wake-up timer, and writing it also enables the timer.
  WriteDateTimeQuestion(Control(Question::WakeUp), time);
  EXPECT_TRUE(fake::Runtime().wakeupEnabled && fake::Runtime().wakeupTime.Hour == 10);
  // Only this question sets the firmware's clock, so the year changes here.
  WriteDateTimeQuestion(Control(Question::Today), time);
  EXPECT_EQ(fake::Runtime().time.Year, 2024);
}

}  // namespace
}  // namespace orvo::test

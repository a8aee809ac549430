// Counts the refresh periods down, and re-reads the parts whose time has come.
#include "pages/forms/timed_refresh.h"

#include <algorithm>

#include "base/state_reset.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/page_commit.h"
#include "gui/containers/page_container.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "pages/advanced/form_pages.h"
#include "pages/forms/question_rows.h"
#include "pages/model/binding.h"

namespace orvo {
namespace {

using Type = SetupControlType;

// A control's refresh value counts fifths of a second. Most questions are read at twice the rate that they ask for.
constexpr uint8_t kClockDivisor = 5;
constexpr uint8_t kQuestionDivisor = 10;
constexpr uint8_t kSensorPeriod = 3;

LiveRefresh gLiveRefresh = LiveRefresh::On;

bool IsClock(const SetupControl& control) { return control.type == Type::Date || control.type == Type::Time; }

// Its driver rewrites the text of its first option with each callback.
bool IsSensorReading(const SetupControl& control) {
  const SetupPage* page = GetPageRecord(control.pageNumber);
  return control.refresh == 0 && control.interactive && control.type == Type::OneOf && page &&
         IsMainForm(*page, FormId::Monitor);
}

uint8_t PeriodOf(const ItemDescriptor& item) {
  const SetupControl& control = *item.control;
  if (item.engineKind == EngineKind::BoardText) return kSensorPeriod;
  if (control.refresh == 0) return IsSensorReading(control) ? kSensorPeriod : 0;
  if (control.type == Type::Action) return control.refresh;
  return std::max<uint8_t>(control.refresh / (IsClock(control) ? kClockDivisor : kQuestionDivisor), 1);
}

// A slide, an open drop-down or a drag must not be disturbed.
bool IsUserBusy() {
  const PointerAdapter* pointer = CInputManager::Instance().GetPointerAdapter();
  return !PageSlideIdle() || (pointer && pointer->GetDevice()->IsBusy(pointer->GetDevice()));
}

// The driver answers by rewriting the texts of the row above.
void RefreshAction(const SetupControl& control, LayoutNode& row, LayoutNode* rowAbove) {
  if (GetSuppressCompareValue(control) == kPeriodicActionMark) {
    if (control.interactive) SendActionRefreshCallback(control, control.questionId);
    if (rowAbove) RefreshFormRow(*rowAbove);
  }
  RefreshFormRow(row);
}

void RefreshPart(LayoutNode& part, LayoutNode& row, LayoutNode* rowAbove) {
  const SetupControl& control = *part.item.control;
  if (part.item.engineKind == EngineKind::BoardText) {
    if (!IsUserBusy() && part.view && part.view->IsOnScreen()) part.Raise(Dirty::Value);
  } else if (control.type == Type::Action) {
    RefreshAction(control, row, rowAbove);
  } else if (control.type == Type::OneOf || control.type == Type::Checkbox || control.type == Type::String) {
    if (IsUserBusy()) return;
    if (control.interactive && control.type != Type::String) {
      SnapshotQuestionValue(nullptr);
      InvokeQuestionCallback(control, control.questionId, EngineAction::Change);
    }
    RefreshFormRow(row);
  } else if (!EFI_ERROR(RefreshQuestionValue(control)) || IsClock(control)) {
    RefreshFormRow(row, false);
  }
}

bool CountDown(ItemDescriptor& item) {
  if (item.refreshCountdown == 0 || --item.refreshCountdown != 0) return false;
  item.refreshCountdown = item.refreshReload;
  return true;
}

}  // namespace

void StartRefreshCountdown(ItemDescriptor& item) { item.refreshCountdown = item.refreshReload = PeriodOf(item); }

void RefreshTimedQuestions() {
  LayoutNode* form = CurrentForm();
  if (!form || gLiveRefresh == LiveRefresh::Off) return;

  LayoutNode& body = FindFormBody(*form);
  for (size_t i = 0; i < body.children.size(); ++i) {
    LayoutNode& row = *body.children[i];
    LayoutNode* rowAbove = i > 0 ? body.children[i - 1].get() : nullptr;
    for (const auto& part : row.children) {
      if (CountDown(part->item)) RefreshPart(*part, row, rowAbove);
    }
  }
  RefreshLayoutTree(*form);
}

void ReadSensorsNow(LayoutNode& form) {
  if (gLiveRefresh == LiveRefresh::Off) return;
  for (const auto& row : FindFormBody(form).children) {
    for (const auto& part : row->children) {
      ItemDescriptor& item = part->item;
      if (item.refreshReload == 0 || item.engineKind == EngineKind::BoardText || !IsSensorReading(*item.control)) {
        continue;
      }
      SnapshotQuestionValue(nullptr);
      InvokeQuestionCallback(*item.control, item.control->questionId, EngineAction::Change);
      StartRefreshCountdown(item);
    }
  }
}

void SetLiveRefresh(LiveRefresh live) { gLiveRefresh = live; }

void ResetTimedRefreshState() { gLiveRefresh = LiveRefresh::On; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Boot, ResetTimedRefreshState,
                             [] { return gLiveRefresh == LiveRefresh::On; }};

}  // namespace orvo

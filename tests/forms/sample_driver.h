// The driver of sample.forms, for the host and for the board. It records what the browser sends it.
#pragma once

#include <functional>

#include "board/common/formset_driver.h"
#include "generated/forms/sample.h"

namespace orvo::test {

class SampleDriver : public FormSetDriver {
 public:
  struct Call {
    EFI_BROWSER_ACTION action;
    sample_forms::Question question;
    uint8_t type;
    EFI_IFR_TYPE_VALUE& value;
    EFI_BROWSER_ACTION_REQUEST& request;
  };

  SampleDriver() : FormSetDriver(sample_forms::kForms) {}

  // Without one, the driver takes every edit and has no defaults of its own.
  std::function<EFI_STATUS(const Call&)> onCall;
  std::vector<std::pair<sample_forms::Question, EFI_BROWSER_ACTION>> calls;
  std::vector<String> routed;
  std::vector<String> extracted;

  // The name/value varstore, as its digits.
  std::pair<String, String> named[2] = {{u"Lang", u"0102"}, {u"Host", u"00700063"}};
  // What writing a name/value answers. A failing driver still keeps the value in memory and hands it out when asked,
  // as drivers do whose NVRAM is full.
  EFI_STATUS namedWriteStatus = EFI_SUCCESS;

 private:
  EFI_STATUS OnCallback(EFI_BROWSER_ACTION action, EFI_QUESTION_ID id, uint8_t type, EFI_IFR_TYPE_VALUE& value,
                        EFI_BROWSER_ACTION_REQUEST& request) override {
    const auto question = static_cast<sample_forms::Question>(id);
    calls.emplace_back(question, action);
    if (onCall) return onCall({action, question, type, value, request});
    return action < EFI_BROWSER_ACTION_DEFAULT_STANDARD ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }

  EFI_STATUS OnExtract(StringView request, String& results) override {
    extracted.emplace_back(request);
    for (const auto& [name, digits] : named) {
      if (!request.ends_with(u"&" + name)) continue;
      results = String(request) + u"=" + digits;
      return EFI_SUCCESS;
    }
    return FormSetDriver::OnExtract(request, results);
  }

  EFI_STATUS OnRoute(StringView configuration) override {
    routed.emplace_back(configuration);
    for (auto& [name, digits] : named) {
      const size_t element = configuration.find(u"&" + name + u"=");
      if (element == StringView::npos) continue;
      configuration.remove_prefix(element + name.size() + 2);
      digits = TakeUntil(configuration, u'&');
      return namedWriteStatus;
    }
    return FormSetDriver::OnRoute(configuration);
  }
};

}  // namespace orvo::test

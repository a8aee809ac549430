// One class for each widget type.
#include "pages/model/widget_factory.h"

#include "gui/containers/flow_container.h"
#include "gui/containers/free_layout_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/linear_scroll_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/sliding_page.h"
#include "gui/containers/sliding_panel.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/view/screen_metrics.h"
#include "gui/widgets/busy_spinner.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/clock_display.h"
#include "gui/widgets/combo_box.h"
#include "gui/widgets/date_picker.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/labeled_icon.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/separator.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/time_picker.h"
#include "gui/widgets/toggle_switch.h"
#include "gui/widgets/value_item.h"
#include "pages/fan/fan_curve_chart.h"
#include "pages/fan/fan_curve_preview.h"

namespace orvo {
namespace {

struct WidgetClass {
  WidgetType type;
  CControl* (*make)(CViewNode& host);
};

template <typename Class>
CControl* Make(CViewNode& host) {
  return host.Add<Class>();
}

constexpr WidgetClass kWidgetClasses[] = {
    {WidgetType::TextLabel, Make<CTextLabel>},
    {WidgetType::PushButton, Make<CPushButton>},
    {WidgetType::ToggleSwitch, Make<CToggleSwitch>},
    {WidgetType::OptionList, Make<COptionList>},
    {WidgetType::ImageView, Make<CImageView>},
    {WidgetType::EditBox, Make<CEditBox>},
    {WidgetType::ComboBox, Make<CComboBox>},
    {WidgetType::Slider, Make<CSlider>},
    {WidgetType::DatePicker, Make<CDatePicker>},
    {WidgetType::TimePicker, Make<CTimePicker>},
    {WidgetType::ProgressBar, Make<CProgressBar>},
    {WidgetType::SelectableListItem, Make<CSelectableListItem>},
    {WidgetType::ClockDisplay, Make<CClockDisplay>},
    {WidgetType::FanCurvePreview, Make<CFanCurvePreview>},
    {WidgetType::LabeledIcon, Make<CLabeledIcon>},
    {WidgetType::Separator, Make<CSeparator>},
    {WidgetType::BusySpinner, Make<CBusySpinner>},
    {WidgetType::ImageButton, Make<CImageButton>},
    {WidgetType::CheckBox, Make<CCheckBox>},
    {WidgetType::ValueItem, Make<CValueItem>},
    {WidgetType::Page, Make<CPageContainer>},
    {WidgetType::VerticalList, Make<CVerticalListContainer>},
    {WidgetType::HorizontalList, Make<CHorizontalListContainer>},
    {WidgetType::FreeLayout, Make<CFreeLayoutContainer>},
    {WidgetType::SlidingPanel, Make<CSlidingPanel>},
    {WidgetType::Flow, Make<CFlowContainer>},
    {WidgetType::LinearScroll, Make<CLinearScrollContainer>},
    {WidgetType::TreeNode, Make<CTreeNodeContainer>},
    {WidgetType::FanCurveChart, Make<CFanCurveChart>},
    {WidgetType::SlidingPage, Make<CSlidingPage>},
    {WidgetType::SetupPage, Make<COrvoSetupPageContainer>},
};

}  // namespace

void CreateWidget(LayoutNode& node, CViewNode& host) {
  if (node.widgetType == WidgetType::BareNode) {
    node.view = host.AddNode();
    node.view->SetSize(ScreenWidth(), ScreenHeight());
  }
  for (const WidgetClass& widgetClass : kWidgetClasses) {
    if (widgetClass.type != node.widgetType) continue;
    node.widget = widgetClass.make(host);
    node.view = node.widget->GetNode();
  }
}

}  // namespace orvo

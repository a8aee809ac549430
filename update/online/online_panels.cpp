#include "update/online/online_panels.h"

#include "base/state_reset.h"
#include "gui/view/compositor.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item : uint32_t {
  Root = 1,
  Scrim,
  Band,
  Panel,
  Title,
  Prompt,
  Rule,
  LeftButton,
  RightButton,
  Dhcp,
  Pppoe,
  FixedIp,
  ChoiceMark,
  AccountLabel,
  Account,
  PasswordLabel,
  Password,
  AddressLabel,
  Dot,
  Icon,
  FileHeading,
  FileName,
  Question,
  Waiting,
  Headline,
  Advice,
  FirstOctet,  // And the fifteen after it.
};

struct AddressLine {
  Str label;
  net::Ipv4Address FixedAddresses::*address;
  uint16_t firstOctetLimit;
};

constexpr uint16_t kLastUnicastOctet = 223;
constexpr AddressLine kAddressLines[] = {
    {Str::IpAddressLabel, &FixedAddresses::station, kLastUnicastOctet},
    {Str::SubnetMaskLabel, &FixedAddresses::mask, UINT8_MAX},
    {Str::GatewayLabel, &FixedAddresses::gateway, kLastUnicastOctet},
    {Str::DnsServerLabel, &FixedAddresses::dnsServer, kLastUnicastOctet},
};
constexpr size_t kOctets = sizeof(net::Ipv4Address);

struct PanelState {
  OnlinePageHandlers handlers{};
  ConnectionType choice = ConnectionType::None;  // The button that has been pressed once.
  ConnectionSettings settings;
} gPage;

// Positions inside the panel.
constexpr int kPanelWidth = 512;
constexpr int kStatusInset = 3;
constexpr int kChoiceWidth = 166;
constexpr int kChoiceStep = 173;
constexpr int kChoiceTop = 146;
constexpr int kFieldLeft = 212;
constexpr int kAddressTop = 98;
constexpr int kAddressStep = 42;
constexpr int kOctetStep = 78;

constexpr Property kChoiceButton[] = {Style(page_style::kButton), Size(kChoiceWidth, 44)};
constexpr Property kLabel[] = {Size(kFieldLeft - 8, 22), Font(14), TextColor(palette::kTextSecondary)};
constexpr Property kField[] = {Style(style::kEditBox), Enable(PropertyId::AutoCommit),
                               Size(kPanelWidth - kFieldLeft + 3, 36)};
constexpr Property kNote[] = {Style(page_style::kBody), Width(416)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand), Height(340)}},
    {Item::Panel, {At(256, 229), Size(kPanelWidth + 3, 340)}},
    {Item::Title, {Style(page_style::kTitle), At(3, 16), Size(kPanelWidth, 30)}},
    {Item::Prompt, {Style(page_style::kBody), At(3, 48), Size(kPanelWidth, 24)}},
    {Item::Rule, {Style(page_style::kRule), At(3, 76)}},
    {Item::LeftButton, {Style(page_style::kButton), At(245, 289)}},
    {Item::RightButton, {Style(page_style::kButton), At(385, 289)}},
    {Item::Dhcp, {Style(kChoiceButton), At(0, kChoiceTop)}},
    {Item::Pppoe, {Style(kChoiceButton), At(kChoiceStep, kChoiceTop)}},
    {Item::FixedIp, {Style(kChoiceButton), At(2 * kChoiceStep, kChoiceTop)}},
    {Item::ChoiceMark, {Size(kChoiceWidth - 6, 3), Background(palette::kAccent)}},
    {Item::AccountLabel, {Style(kLabel), At(3, 134)}},
    {Item::Account, {Style(kField), At(kFieldLeft, 126)}},
    {Item::PasswordLabel, {Style(kLabel), At(3, 184)}},
    {Item::Password, {Style(kField), At(kFieldLeft, 176)}},
    {Item::Icon, {At(3, 108), Size(72, 72), Image(ImageId::UpdateViaInternet)}},
    {Item::FileHeading, {Style(kNote), At(96, 108)}},
    {Item::FileName,
     {Style(kNote), At(96, 132), Font(16), TextColor(palette::kText), Wrapping(TextMode::WrapCharacters)}},
    {Item::Question, {Style(kNote), At(96, 188)}},
    {Item::Waiting, {Style(kNote), At(96, 248), TextColor(palette::kAccent)}},
    {Item::Headline, {Style(page_style::kTitle), At(kStatusInset, 104), Size(kPanelWidth - 2 * kStatusInset, 30)}},
    // Within the panel, so that a wrapped line's last letters are not cut off.
    {Item::Advice, {Style(page_style::kBody), At(kStatusInset, 144), Width(kPanelWidth - 2 * kStatusInset)}},
};

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Panel, Item::Root, WidgetType::SlidingPage},
};

LayoutNode& Node(ItemId id) { return *FindPageItem(PageId::OnlineUpdate, id); }

// Replaces what the panel holds. The page is shown once the caller has filled it in.
void SwitchOnlinePanel(std::span<const PageRow> rows) {
  LayoutNode& panel = Node(Item::Panel);
  RemoveLayoutChildren(panel);
  for (const PageRow& row : rows) AttachPropertySheet(AddLayoutNode(panel, row.id, row.widget, row.item), kSheet);
}

LayoutNode& AddToPanel(ItemId id, WidgetType widget, const RowItem& item, std::initializer_list<Property> properties) {
  LayoutNode& node = AddLayoutNode(Node(Item::Panel), id, widget, item);
  AppendProperties(node.properties, properties);
  return node;
}

void BackToConnectionType();

void Connect() {
  gPage.handlers.connect(gPage.settings);
  SecureWipe(AsMutableBytes(gPage.settings.account.Login_Password));
}

void Download() { gPage.handlers.download(); }

// A box that is still being edited has not yet told its item.
void ConnectWithEnteredSettings() {
  ForEachLayoutNode(Node(Item::Panel), [](LayoutNode& node) {
    if (node.widgetType == WidgetType::EditBox && node.widget) node.widget->OnKey(SetupAction::Enter);
  });
  Connect();
}

constexpr PageRow kButtonsOfEntryPanels[] = {
    {Item::LeftButton,
     Item::Panel,
     WidgetType::PushButton,
     {.token = Str::OnlineBack, .handler = BackToConnectionType}},
    {Item::RightButton,
     Item::Panel,
     WidgetType::PushButton,
     {.token = Str::OnlineOk, .handler = ConnectWithEnteredSettings}},
};

// The login carries bytes: each character's low one.
void StoreLoginText(ItemDescriptor& box) {
  net::PppoeAccount& account = gPage.settings.account;
  const std::span<char> field(box.node.itemId == Item::Account ? account.Login_Name : account.Login_Password);
  std::fill(field.begin(), field.end(), 0);
  std::copy_n(box.record.text.begin(), std::min(box.record.text.size(), field.size() - 1), field.begin());
}

constexpr uint16_t kLoginLength = net::PppoeAccount::kMaxLength;
constexpr PageRow kPppoePanel[] = {
    {Item::Title, Item::Panel, WidgetType::TextLabel, {.token = Str::Pppoe}},
    {Item::Prompt, Item::Panel, WidgetType::TextLabel, {.token = Str::EnterPppoeAccount}},
    {Item::Rule, Item::Panel, WidgetType::Separator},
    {Item::AccountLabel, Item::Panel, WidgetType::TextLabel, {.token = Str::PppoeAccountLabel}},
    {Item::Account,
     Item::Panel,
     WidgetType::EditBox,
     {.kind = ItemKind::TextField, .handler = StoreLoginText, .maximum = kLoginLength}},
    {Item::PasswordLabel, Item::Panel, WidgetType::TextLabel, {.token = Str::PppoePasswordLabel}},
    {Item::Password,
     Item::Panel,
     WidgetType::EditBox,
     {.kind = ItemKind::SecretField, .handler = StoreLoginText, .maximum = kLoginLength}},
    kButtonsOfEntryPanels[0],
    kButtonsOfEntryPanels[1],
};

void ShowPppoePanel() {
  SwitchOnlinePanel(kPppoePanel);
  gPage.settings.account = {};
  ShowPage(PageId::OnlineUpdate, Item::Account);
}

uint8_t& OctetOf(ItemId box) {
  const size_t index = box.value - static_cast<uint32_t>(Item::FirstOctet);
  return (gPage.settings.fixed.*kAddressLines[index / kOctets].address)[index % kOctets];
}

void StoreOctet(ItemDescriptor& box) { OctetOf(box.node.itemId) = static_cast<uint8_t>(box.record.number); }

void AddAddressLine(size_t line) {
  const int y = kAddressTop + static_cast<int>(line) * kAddressStep;
  AddToPanel(Item::AddressLabel, WidgetType::TextLabel, {.token = kAddressLines[line].label},
             {Style(kLabel), At(3, y + 8)});
  for (size_t octet = 0; octet < kOctets; ++octet) {
    const int x = kFieldLeft + static_cast<int>(octet) * kOctetStep;
    const auto id = static_cast<Item>(static_cast<uint32_t>(Item::FirstOctet) + line * kOctets + octet);
    const uint16_t limit = octet == 0 ? kAddressLines[line].firstOctetLimit : UINT8_MAX;
    if (octet != 0)
      AddToPanel(Item::Dot, WidgetType::TextLabel, {.token = Str::AddressDot},
                 {Style(kLabel), At(x - 7, y + 12), Width(7)});
    AddToPanel(id, WidgetType::EditBox,
               {.kind = ItemKind::NumberField, .handler = StoreOctet, .number = OctetOf(id), .maximum = limit},
               {Style(kField), At(x, y), Width(69)});
  }
}

constexpr PageRow kFixedIpHeading[] = {
    {Item::Title, Item::Panel, WidgetType::TextLabel, {.token = Str::FixedIp}},
    {Item::Prompt, Item::Panel, WidgetType::TextLabel, {.token = Str::EnterAddresses}},
    {Item::Rule, Item::Panel, WidgetType::Separator},
};

void ShowFixedIpPanel() {
  SwitchOnlinePanel(kFixedIpHeading);
  for (size_t line = 0; line < std::size(kAddressLines); ++line) AddAddressLine(line);
  for (const PageRow& row : kButtonsOfEntryPanels)
    AttachPropertySheet(AddToPanel(row.id, row.widget, row.item, {}), kSheet);
  ShowPage(PageId::OnlineUpdate, Item::FirstOctet);
}

void ConfirmConnectionType() {
  if (gPage.choice == ConnectionType::None) return;
  gPage.settings.type = std::exchange(gPage.choice, ConnectionType::None);
  if (gPage.settings.type == ConnectionType::Dhcp) return Connect();
  gPage.settings.type == ConnectionType::Pppoe ? ShowPppoePanel() : ShowFixedIpPanel();
}

// The first press selects a type, and underlines its button; the second takes it.
void Choose(ConnectionType type) {
  if (std::exchange(gPage.choice, type) == type) return ConfirmConnectionType();
  if (LayoutNode* earlier = FindPageItem(PageId::OnlineUpdate, Item::ChoiceMark)) RemoveLayoutChild(*earlier);
  const int column = static_cast<int>(type) - static_cast<int>(ConnectionType::Dhcp);
  LayoutNode& mark = AddToPanel(Item::ChoiceMark, WidgetType::ImageView, {}, {});
  AttachPropertySheet(mark, kSheet);
  AppendProperties(mark.properties, {At(column * kChoiceStep + 3, kChoiceTop + 46)});
  RefreshLayoutTree(Node(Item::Panel));
}

void ChooseDhcp() { Choose(ConnectionType::Dhcp); }
void ChoosePppoe() { Choose(ConnectionType::Pppoe); }
void ChooseFixedIp() { Choose(ConnectionType::FixedIp); }
void CancelOnlineUpdate() { ReturnToMainPage(); }

constexpr PageRow kConnectionTypePanel[] = {
    {Item::Title, Item::Panel, WidgetType::TextLabel, {.token = Str::NetworkConnection}},
    {Item::Prompt, Item::Panel, WidgetType::TextLabel, {.token = Str::SelectConnectionType}},
    {Item::Rule, Item::Panel, WidgetType::Separator},
    {Item::Dhcp, Item::Panel, WidgetType::PushButton, {.token = Str::Dhcp, .handler = ChooseDhcp}},
    {Item::Pppoe, Item::Panel, WidgetType::PushButton, {.token = Str::Pppoe, .handler = ChoosePppoe}},
    {Item::FixedIp, Item::Panel, WidgetType::PushButton, {.token = Str::FixedIp, .handler = ChooseFixedIp}},
    {Item::LeftButton,
     Item::Panel,
     WidgetType::PushButton,
     {.token = Str::UpdateNext, .handler = ConfirmConnectionType}},
    {Item::RightButton, Item::Panel, WidgetType::PushButton, {.token = Str::Cancel, .handler = CancelOnlineUpdate}},
};

void BackToConnectionType() {
  gPage.choice = ConnectionType::None;
  SwitchOnlinePanel(kConnectionTypePanel);
  ShowPage(PageId::OnlineUpdate, Item::Dhcp);
}

constexpr PageRow kDownloadPanel[] = {
    {Item::Title, Item::Panel, WidgetType::TextLabel, {.token = Str::DownloadNote}},
    {Item::Rule, Item::Panel, WidgetType::Separator},
    {Item::Icon, Item::Panel, WidgetType::ImageView},
    {Item::FileHeading, Item::Panel, WidgetType::TextLabel, {.token = Str::LatestBiosFile}},
    {Item::FileName, Item::Panel, WidgetType::TextLabel},
    {Item::Question, Item::Panel, WidgetType::TextLabel, {.token = Str::DownloadQuestion}},
    {Item::Waiting, Item::Panel, WidgetType::TextLabel, {.token = Str::DownloadingPleaseWait}},
    {Item::LeftButton, Item::Panel, WidgetType::PushButton, {.token = Str::OnlineOk, .handler = Download}},
    {Item::RightButton, Item::Panel, WidgetType::PushButton, {.token = Str::Cancel, .handler = CancelOnlineUpdate}},
};

void CloseConnectionStatus() { ReturnToMainPage(); }

constexpr PageRow kStatusPanel[] = {
    {Item::Headline, Item::Panel, WidgetType::TextLabel},
    {Item::Advice, Item::Panel, WidgetType::TextLabel},
    {Item::RightButton,
     Item::Panel,
     WidgetType::PushButton,
     {.token = Str::OnlineOk, .handler = CloseConnectionStatus}},
};

}  // namespace

void BuildOnlineUpdatePage(const OnlinePageHandlers& handlers) {
  gPage.handlers = handlers;
  BuildPage(PageId::OnlineUpdate, kRows, kSheet);
  BackToConnectionType();
}

void ShowDownloadPanel(const String& fileName) {
  SwitchOnlinePanel(kDownloadPanel);
  AppendProperties(Node(Item::Rule).properties, {At(3, 52)});  // No prompt stands between it and the title.
  Node(Item::FileName).item.record.text = fileName;
  Node(Item::Waiting).item.state = ControlState::Hidden;
  ShowPage(PageId::OnlineUpdate, Item::LeftButton);
}

void ShowDownloadUnderWay() {
  SetItemState(Node(Item::Waiting), ControlState::Normal);
  CScreenCompositor::Instance().Refresh();
}

void ShowStatusPanel(Str headline, Str advice) {
  SwitchOnlinePanel(kStatusPanel);
  Node(Item::Headline).item.record.token = headline;
  Node(Item::Advice).item.record.token = advice;
  ShowPage(PageId::OnlineUpdate, Item::RightButton);
}

void ResetOnlinePanelsState() { gPage = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Visit, ResetOnlinePanelsState, [] {
                               return AreDefault(gPage.handlers, gPage.choice, gPage.settings.type,
                                                 gPage.settings.account, gPage.settings.fixed);
                             }};

}  // namespace orvo

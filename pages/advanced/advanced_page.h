// The advanced mode: the engine's forms under a menu of tabs, inside a frame of bars and the hardware monitor.
#pragma once

#include "pages/model/layout_tree.h"

namespace orvo {

enum class AdvancedItem : uint32_t {
  Root = 30720,
  Logo = 30724,
  Title = 30725,
  Version = 30726,
  TopBar = 30727,
  Clock = 30729,
  TopBarDivider = 30730,
  TopBarButtons = 30732,
  HotKeysButton = 30733,
  FavouritesButton = 30735,
  LanguageButton = 30738,
  FanButton = 30739,
  MainArea = 30743,
  TabMenu = 30744,
  Tab = 30745,
  FormArea = 30747,
  HelpIcon = 30752,
  HelpLine = 30753,
  Monitor = 30754,
  MonitorSections = 30755,
  MonitorIcon = 30757,
  MonitorTitle = 30758,
  BottomBar = 30767,
  LastModifiedButton = 30770,
  BottomBarDivider = 30771,
  EasyModeButton = 30772,
  FaqButton = 30773,
  Mode = 30800,
  Header,
  Footer,
  TabRule,
  HelpRule,
  FormButtons,
  PreviousValuesButton,
  DefaultsButton,
  SaveAndExitButton,
  WindowButton,
};

void BuildAdvancedPage();

// Makes the page current and shows it with its first form.
void EnterAdvancedPage();
// Makes it current again and shows it with the form that it was left on, whose values are read anew.
void ResumeAdvancedPage(const ItemDescriptor* focus = nullptr);

}  // namespace orvo

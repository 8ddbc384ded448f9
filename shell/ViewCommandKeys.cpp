/*
 * Asks for each view key separately, so several keys pressed together each act, in the order of
 * the code.
 */
#include "shell/ViewCommandKeys.h"

#include "world/BuildingDialogs.h"

void PollViewCommandKeys(bool (*pressed)(int)) {
  if (pressed('B')) OpenBuildMenu();
  if (pressed('S')) OpenStatisticsPage();
  if (pressed('I')) ShowNextInfoPage();
  for (int key = '0'; key <= '9'; ++key)
    if (pressed(key)) ShowHouseOfType(HouseTypeOfKey(key));
  if (pressed(10)) ShowHouseOfType(HouseTypeOfKey(10));
}

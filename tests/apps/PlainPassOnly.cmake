# Read by ctest after the discovery of the end-to-end runs: each program runs several
# times slower under the sanitizers, so that pass takes of these runs only the ones
# below. They start every program (launcher, starter, game) and both network roles,
# and reach the readers of the data set, of a saved game, of the music and the
# videos, and the start-up's error paths. The other runs take the same code further
# and run in the plain pass alone: the sanitizer pass leaves out the label "plain".
set(zav_sanitizer_runs
  GameRun.BootsPlaysAndHandsOverToTheLauncher
  GameRun.ASavedGameContinuesInTheProgramAsInTheHeadlessRun
  GameRun.TheAdvisorsVideoPlaysInThePanelAndEnds
  GameRun.AMissingMusicTrackIsSilenceAndThePlayGoesOn
  GameRun.AMissingPictureEndsTheStartUpWithAMessage
  GameRun.ABadSourceDriveEndsWithAMessageAndNoHandOver
  StarterRun.MusicPlaysTheCreditsRollUntilEscAndExitEndsTheStarter
  StarterRun.WithoutTheDiscsMusicTheStarterRunsSilently
  LauncherRun.StartsWhatItsSwitchNamesAndEnds
  ProgramChain.LauncherStarterGameAndBackToTheStarter
  ProgramChain.TheStarterRefusesAMissingInstallation
  NetworkGame.TwoPlayersClickThroughTheSetUpFormAndPlayInStep
  NetworkGame.AHostLostDuringTheSetUpEndsTheOthersSetUp
  ScreenTest.TheGamesFirstScreen)
foreach(test IN LISTS apps_tests_TESTS)
  list(FIND zav_sanitizer_runs "${test}" index)
  if(index EQUAL -1)
    set_tests_properties(${test} PROPERTIES LABELS plain)
  endif()
endforeach()

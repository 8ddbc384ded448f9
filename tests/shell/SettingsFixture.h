/*
 * Points three environment variables into one temporary folder and closes the settings file before
 * and after each test, so no open file carries over.
 */
#pragma once
// A private Windows folder and program folder for tests that touch QEN.INI.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixtures/TempFolder.h"
#include "shell/IniManage.h"
#include "shell/ShellState.h"

class SettingsFixture : public ::testing::Test {
 protected:
  SettingsFixture()
      : windir_("ZAV_WINDIR", folder_.Path() + "/win"),
        home_("ZAV_HOME", folder_.Path() + "/prog"),
        cdrom_("ZAV_CDROM", folder_.Path() + "/cd") {
    IniFolder.clear();
    NoRelaunch = 0;
    CloseIniFile();
    // A halt becomes an exception carrying its message, which gtest reports as a failure.
    oldHalt_ = SetIniHaltHandler([](const std::string& m) { throw std::runtime_error("halt: " + m); });
  }
  ~SettingsFixture() override {
    CloseIniFile();
    SetIniHaltHandler(oldHalt_);
  }

  void WriteIni(const std::string& text) { folder_.Write("win/QEN.INI", text); }
  std::string IniText() const {
    std::stringstream text;
    text << std::ifstream(folder_.Path() + "/win/QEN.INI", std::ios::binary).rdbuf();
    return text.str();
  }
  const TTempFolder& Folder() const { return folder_; }

 private:
  // Must stay the first member: the variables below are initialized from its path.
  TTempFolder folder_;
  TScopedEnv windir_, home_, cdrom_;
  TIniHaltHandler oldHalt_;
};

#pragma once
// The sample pictures: the test script's shared set, or written once per test
// program into a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "fixtures/SharedSampleData.h"
#include "fixtures/TempFolder.h"
#include "tools/ZavDataPictures.h"

class SampleSet : public ::testing::Test {
 public:
  static const std::string& Folder() {
    static std::unique_ptr<TTempFolder> folder = [] {
      auto f = std::make_unique<TTempFolder>();
      if (LinkSharedSampleData(f->Path())) return f;
      const auto t0 = std::chrono::steady_clock::now();
      std::string error;
      if (!WriteSamplePictures(f->Path(), &error)) ADD_FAILURE() << error;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
      std::printf("sample pictures written in %lld ms\n", static_cast<long long>(ms.count()));
      return f;
    }();
    return folder->Path();
  }
};

// A fresh simulated desktop and application object for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/application.h"
#include "platform/sim/sim.h"

// A derived fixture that overrides SetUp must call this one before it uses app(), which
// dereferences a pointer that is null until then.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    dir_ = std::filesystem::temp_directory_path() /
           ("belmora-" + std::to_string(std::random_device{}()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    sim::SetExePath((dir_ / "Torvi_Saat.exe").string());
    app_ = std::make_unique<plat::TApplication>();
    app_->Initialize();
    app_->SetTitle("BeLMoRa RazI 1.0");
  }
  void TearDown() override {
    // The application object goes first, while the folder of its executable still exists.
    app_.reset();
    // Given an error code, remove_all reports a failure through it instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The folder of the simulated executable (a real temporary folder).
  const std::filesystem::path& dir() const { return dir_; }
  plat::TApplication& app() { return *app_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<plat::TApplication> app_;
};

#pragma once

#include "framework/core/storage/LocalStorageStore.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

// A fresh in-memory preference store, installed for persisted values, and a captured log that must hold no error
// unless the test cleared it after asserting one.
class InMemoryStoreTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(log_.Texts(engine::LogLevel::Error), ::testing::IsEmpty()); }

    engine::LogCapture log_;
    std::unique_ptr<engine::PrefStore> store_ = engine::PrefStore::Open({.file = {}, .inMemory = true});
    LocalStorageStoreScope scope_{*store_};
};

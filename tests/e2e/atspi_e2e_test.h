#pragma once

// The fixture of the tests that read the program over the accessibility bus,
// as a screen reader does: it needs the test X server and AT-SPI, and a
// missing one skips the test (or fails it under CI, where bin/test provides
// both). ctest runs such test programs under dbus-run-session.

#include "atspi_client.h"
#include "e2e_support.h"
#include "x_session.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

class AtspiE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (XSession::display().isEmpty())
            E2E_SKIP() << "no X server for end-to-end tests (bin/test starts one)";
        const auto [code, why] = AtspiClient::check();
        if (code == 2)
            E2E_SKIP() << "AT-SPI packages missing (tools/install-deps installs them): " << why.toStdString();
        if (code != 0 && QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
            E2E_SKIP() << "dbus-run-session missing (package dbus-daemon): " << why.toStdString();
        ASSERT_EQ(code, 0) << "AT-SPI cannot be used: " << why.toStdString()
                           << " (ctest runs this program under dbus-run-session; by hand: "
                              "dbus-run-session -- PROGRAM)";
        // The program finds the accessibility bus of this session itself.
        qunsetenv("AT_SPI_BUS_ADDRESS");
    }
    // Whether SetUp let the test go on.
    bool setUpPassed() const { return !IsSkipped() && !HasFatalFailure(); }
};

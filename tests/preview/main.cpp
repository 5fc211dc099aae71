// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets need an application object before the first test creates one.
#include <gtest/gtest.h>
#include <QApplication>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    // The clips' recording times are written as UTC digits and read back as
    // local time; in UTC both agree, whatever the machine's zone.
    setenv("TZ", "UTC", 1);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <ctime>

// Clips made by ffmpeg carry their creation time in UTC, so local time is
// UTC here and in the commands the tests start.
int main(int argc, char** argv)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <ctime>

// The subpicture writer draws with QtGui fonts, which need a GUI application
// object (offscreen platform, set by the test registration). Clips made by
// ffmpeg carry their creation time in UTC, so local time is UTC here.
int main(int argc, char** argv)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

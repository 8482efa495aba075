// main() of the window tests: a real QApplication on the platform the environment
// names (offscreen in CI; tests/screens/tests.cmake sets it), Qt's own Portuguese
// texts loaded as the program loads them, then every GoogleTest of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator qtbase;
    if (qtbase.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

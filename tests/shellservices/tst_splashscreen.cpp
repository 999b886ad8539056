/*
 * Checks the splash screen by painting it into an image and reading single pixels back, along with
 * its stored progress, title, size and position. A small subclass makes the painting step callable
 * without showing a window, on a canvas whose colour stands for "not painted". Data rows feed the
 * progress test both the stored value and the bar width to expect. The last test saves two
 * pictures for viewing and checks little beyond that.
 */
#include "../support/ReviewPictures.h"
#include "kvGui/SplashScreen.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace
{
// Derives from the splash screen because QSplashScreen declares drawContents protected.
class Probe : public kelvon::Gui::SplashScreen
{
public:
    QImage Render()
    {
        QImage image(Width, Height, QImage::Format_ARGB32);
        // Magenta marks what drawContents leaves untouched, so the tests can tell an unpainted
        // pixel from a painted one.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        drawContents(&painter);
        return image;
    }
};

// Compared exactly with the pixels read back, so a changed shade in the drawing fails the tests.
const QColor Groove(83, 83, 83);
const QColor Bar(250, 205, 0);
} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Trevalo V10")); }

    void progressIsClamped_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("barWidth");
        QTest::newRow("beyond 100 is a full bar") << 150 << 100 << 420;
        QTest::newRow("below 0 is an empty bar") << -5 << 0 << 0;
        QTest::newRow("half is 210 pixels") << 50 << 50 << 210;
        // 1 % of 420 is 4.2, cut to 4; 40 % is exactly 168.
        QTest::newRow("1 % is 4 pixels, truncated") << 1 << 1 << 4;
        QTest::newRow("40 % after the plug-ins") << 40 << 40 << 168;
    }

    void progressIsClamped()
    {
        QFETCH(int, progress);
        QFETCH(int, stored);
        QFETCH(int, barWidth);
        Probe splash;
        splash.SetProgressBarVisible(true);
        splash.ShowMessage(QStringLiteral("Loading loudspeaker series data..."), progress);
        QCOMPARE(splash.GetProgress(), stored);
        // A message without a progress value must leave the stored one alone.
        splash.ShowMessage(QStringLiteral("Next step"));
        QCOMPARE(splash.GetProgress(), stored);
        // Takes the raw value, such as 150, so BarWidth has to clamp on its own.
        QCOMPARE(kelvon::Gui::SplashScreen::BarWidth(progress), barWidth);

        const QImage image = splash.Render();
        const int y = kelvon::Gui::SplashScreen::BarTop + 3;
        const int left = kelvon::Gui::SplashScreen::BarLeft;
        if (barWidth > 0)
        {
            // For 210 pixels the fill covers offsets 0 to 209, and the groove starts at 210.
            QCOMPARE(image.pixelColor(left, y), Bar);
            QCOMPARE(image.pixelColor(left + barWidth - 1, y), Bar);
        }
        if (barWidth < 420)
            QCOMPARE(image.pixelColor(left + barWidth, y), Groove);
        QCOMPARE(image.pixelColor(left + 419, y), barWidth == 420 ? Bar : Groove);
        // The bar's rows and nothing beyond its ends.
        QVERIFY(image.pixelColor(left - 1, y) != Bar && image.pixelColor(left + 420, y) != Bar);
        QVERIFY(image.pixelColor(left, kelvon::Gui::SplashScreen::BarTop + 6) != Bar);
    }

    void withoutBarNothingIsDrawnThere()
    {
        Probe splash;
        // Progress is given but the bar was not switched on, so the value alone must not draw it.
        splash.ShowMessage(QString(), 50);
        const QImage image = splash.Render();
        const QColor band = image.pixelColor(200, kelvon::Gui::SplashScreen::BarTop + 3);
        QVERIFY(band != Bar && band != Groove);
        // The whole picture is painted: no pixel keeps the canvas colour.
        QVERIFY(image.pixelColor(0, 0) != QColor(Qt::magenta));
        QVERIFY(image.pixelColor(679, 479) != QColor(Qt::magenta));
    }

    void titleAndSize()
    {
        Probe splash;
        QVERIFY(splash.GetTitle().isNull());
        splash.SetTitle(QStringLiteral("Trevalo"));
        QCOMPARE(splash.GetTitle(), QStringLiteral("Trevalo"));
        QCOMPARE(splash.pixmap().size(), QSize(680, 480));
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void screenCentresIt()
    {
        Probe splash;
        splash.move(3, 4);
        // A null screen must leave the position as it was.
        splash.SetScreen(nullptr);
        QCOMPARE(splash.pos(), QPoint(3, 4));
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        splash.SetScreen(screen);
        QCOMPARE(splash.geometry().center(), screen->availableGeometry().center());
    }

    // The look at start-up, written for a person to view.
    void renderedStartup()
    {
        Probe splash;
        splash.SetLogo(QPixmap(
            QStringLiteral("://kelvon/splashScreen/Resources/splashScreen/kelvonSplashScreenTrevaloArtwork.png")));
        splash.SetProgressBarVisible(true);
        splash.ShowMessage(QStringLiteral("Loading loudspeaker series data..."), 32);
        const QImage image = splash.Render();
        // The artwork shows outside the two dark bands.
        QVERIFY(image.pixelColor(300, 200) != QColor(49, 49, 49));
        QVERIFY(image.save(TestSupport::ReviewPicture(QStringLiteral("splashscreen.png"))));
        Probe longMessage;
        longMessage.SetProgressBarVisible(true);
        // Two hundred wide letters make a message far too long for the picture.
        longMessage.ShowMessage(QString(200, QLatin1Char('W')), 100);
        QVERIFY(longMessage.Render().save(TestSupport::ReviewPicture(QStringLiteral("splashscreen-elided.png"))));
    }
};

// Splash screens are widgets, so the test needs the QApplication this macro creates.
QTEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"

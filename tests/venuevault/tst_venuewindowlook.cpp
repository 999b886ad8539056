// The venue database window as the user sees it, in the application's day
// and night looks: with the venues of a search, one of them selected (its
// details and first picture), and the slider alone. The pictures go to the
// review folder; the slider's and the window's are kept as control images.
#include "FakeConnector.h"
#include "VenueWindowFixture.h"

#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"

#include "Application/UI/ApplicationStyle.h"
#include "VenueVault/VenueVault/UI/PictureSlider.h"
#include "VenueVault/VenueVault/UI/VenueDbCentralWidget.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"
#include "VenueVault/VenueVault/UI/VenueDetailsWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvon::Ui::VenueDatabase;
using namespace VenueWindowFixture;

namespace
{
// The twin that runs at QT_SCALE_FACTOR=2 keeps control images of its own.
QString RatioName(const QString& name)
{
    const qreal ratio = qApp->devicePixelRatio();
    return ratio > 1.0 ? name + QStringLiteral("-ratio%1").arg(ratio) : name;
}

QString Mismatch(const QImage& image, const QString& name)
{
    // Antialiased text and lines may differ a little between renderers.
    constexpr int channelTolerance = 24;
    const int allowedPixels = image.width() * image.height() / 200;
    return TestSupport::CheckRendering(image, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
        QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, channelTolerance, allowedPixels);
}

void ApplyLook(bool day)
{
    qApp->setPalette(ApplicationStyle::Palette(day));
    qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
}
} // namespace

class TestVenueWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        ApplicationStyle::InitResources();
    }

    void window_data()
    {
        QTest::addColumn<bool>("day");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }
    void window()
    {
        QFETCH(bool, day);
        const TestSupport::ControlImageFont font;
        ApplyLook(day);
        VenueDbDialog dialog(nullptr);
        auto* connector = new FakeConnector;
        Fill(*connector);
        QVERIFY(dialog.ConnectVdb(connector));
        dialog.SetDayMode(day);
        dialog.Open(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The opening's search, whose venues give the country list too.
        QTRY_COMPARE(connector->searches.size(), 1);
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tvVenues"));
        table->sortByColumn(1, Qt::AscendingOrder);
        const QImage results = dialog.grab().toImage();
        const QString look = day ? QStringLiteral("day") : QStringLiteral("night");
        results.save(TestSupport::ReviewPicture(
            RatioName(QStringLiteral("results-") + look) + QStringLiteral(".png"), QStringLiteral("venuevault")));

        table->selectRow(0);
        QCoreApplication::processEvents();
        VenueDetailsWidget* details = dialog.GetCentralWidget()->GetDetailsWidget();
        QVERIFY(details->isVisible());
        QTRY_VERIFY(!details->GetPictureSlider()->IsDecoding());
        QCoreApplication::processEvents();
        const QImage selected = dialog.grab().toImage();
        selected.save(TestSupport::ReviewPicture(
            RatioName(QStringLiteral("selected-") + look) + QStringLiteral(".png"), QStringLiteral("venuevault")));
        const QString mismatch = Mismatch(selected, RatioName(QStringLiteral("window-selected-") + look));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        dialog.hide();
        qApp->setStyleSheet(QString());
    }

    void slider_data()
    {
        QTest::addColumn<bool>("day");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("name");
        // The first picture names more pixels than are decoded.
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("a panorama by day, the right arrow lit")
            << true << 2 << QStringLiteral("slider-panorama-day") << false;
        QTest::newRow("a panorama at night, the right arrow lit")
            << false << 2 << QStringLiteral("slider-panorama-night") << false;
        QTest::newRow("no pictures") << false << 0 << QStringLiteral("slider-none") << false;
        QTest::newRow("a picture too large") << false << 1 << QStringLiteral("slider-too-large") << true;
        // The message stands between the arrows, in both looks.
        QTest::newRow("a picture too large between the arrows by day")
            << true << 2 << QStringLiteral("slider-too-large-arrows-day") << true;
        QTest::newRow("a picture too large between the arrows at night")
            << false << 2 << QStringLiteral("slider-too-large-arrows-night") << true;
    }
    void slider()
    {
        QFETCH(bool, day);
        QFETCH(int, pictures);
        QFETCH(QString, name);
        QFETCH(bool, tooLarge);
        const TestSupport::ControlImageFont font;
        ApplyLook(day);
        PictureSlider slider(nullptr);
        slider.SetDayMode(day);
        QVector<Picture> shown = {MakePicture(Png(1600, 480), QStringLiteral("From the stage")),
            MakePicture(Png(400, 300), QStringLiteral("Hall"))};
        shown.resize(pictures);
        if (tooLarge)
            shown[0] = MakePicture(MonoPng(20000), QStringLiteral("Roof"));
        slider.UpdateUi(&shown);
        QTRY_VERIFY(!slider.IsDecoding());
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QMouseEvent move(QEvent::MouseMove, QPointF(470, 120), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &move);
        QMouseEvent again(QEvent::MouseMove, QPointF(471, 120), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &again);
        const QImage image = slider.grab().toImage();
        image.save(TestSupport::ReviewPicture(RatioName(name) + QStringLiteral(".png"), QStringLiteral("venuevault")));
        const QString mismatch = Mismatch(image, RatioName(name));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        qApp->setStyleSheet(QString());
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TestVenueWindowLook)
#include "tst_venuewindowlook.moc"

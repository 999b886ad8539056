/*
 * Drives the message box and the application style through their public calls and checks what
 * comes out: the returned button, the pages asked for, hint numbers, one painted pixel and the
 * sheet set on the application. The message box test answers its own modal box from a timer that
 * is queued before the box opens. The two tests that change day mode do so through the preferences
 * inside the shared fixture and end in day mode, so the mode carries over from one test to the
 * next.
 */
#include "../widgets/WidgetTestSupport.h"
#include "Application/UI/ApplicationMessageBox.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/TrevaloStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionRubberBand>
#include <QTimer>
#include <QtTest>

class TestMessageStyle : public QObject
{
    Q_OBJECT

private:
    // Built together with the test object, which QTEST_MAIN creates after the QApplication, so the
    // fixture can count on a running application.
    TestSupport::ToolkitFixture m_fixture;

private slots:
    void helpLinkOpensWhileTheBoxStaysOpen()
    {
        QStringList pages;
        ApplicationMessageBox::SetHelpRequestHandler([&pages](const QString& page) { pages << page; });
        bool stillOpen = false;
        // messageBox blocks in its own event loop, so this must be queued before the call. The
        // timer then fires inside that loop, while the box is the active modal widget.
        QTimer::singleShot(0, [&]() {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (QLabel* label : box->findChildren<QLabel*>())
            {
                // Emitting linkActivated stands in for a click on the link, so the test needs no
                // text layout or mouse position.
                if (label->text().contains(QLatin1String("href")))
                    emit label->linkActivated(QStringLiteral("/venue.htm"));
            }
            // Read after the link was handled and before OK is clicked, so a box closed by the
            // link itself would show up here as false.
            stillOpen = QApplication::activeModalWidget() == box;
            QAbstractButton* ok = TestSupport::FindButton(box, QStringLiteral("OK"));
            if (!ok)
                ok = TestSupport::FindButton(box, QStringLiteral("Ok"));
            QVERIFY(ok);
            ok->click();
        });
        const int answer = ApplicationMessageBox::messageBox(kvDialogs::TrevaloMessageBox::Information, nullptr,
            QStringLiteral("Trevalo"), QStringLiteral("See <a href=\"/venue.htm\">the venue</a>."),
            kvDialogs::TrevaloMessageBox::Ok, kvDialogs::TrevaloMessageBox::Ok);
        // The handler refers to the local list of pages, so it has to be taken out before that
        // list goes away.
        ApplicationMessageBox::SetHelpRequestHandler(nullptr);
        QCOMPARE(answer, int(kvDialogs::TrevaloMessageBox::Ok));
        QCOMPARE(pages, QStringList{QStringLiteral("/venue.htm")});
        QVERIFY(stillOpen);
    }

    void styleHints_data()
    {
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("answer");
        QTest::newRow("disabled text is not etched") << int(QStyle::SH_EtchDisabledText) << 0;
        QTest::newRow("disabled text is not dithered") << int(QStyle::SH_DitherDisabledText) << 0;
        QTest::newRow("menus show section titles") << int(QStyle::SH_Menu_SupportsSections) << 1;
    }

    void styleHints()
    {
        QFETCH(int, hint);
        QFETCH(int, answer);
        TrevaloStyle style;
        QCOMPARE(style.styleHint(static_cast<QStyle::StyleHint>(hint)), answer);
        // A hint outside the table has to keep the answer of the common style, whatever number
        // that is.
        QCOMPARE(
            style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), QCommonStyle().styleHint(QStyle::SH_ToolTip_WakeUpDelay));
    }

    void rubberBandOutlineFollowsTheMode_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QColor>("outline");
        QTest::newRow("black by day") << true << QColor(Qt::black);
        QTest::newRow("gray by night") << false << QColor(Qt::gray);
    }

    void rubberBandOutlineFollowsTheMode()
    {
        QFETCH(bool, dayMode);
        QFETCH(QColor, outline);
        m_fixture.m_application.m_preferences.SetDayMode(dayMode);
        TrevaloStyle style;
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QStyleOptionRubberBand option;
        option.rect = QRect(5, 5, 30, 30);
        option.shape = QRubberBand::Rectangle;
        option.opaque = false;
        option.state = QStyle::State_Active | QStyle::State_Enabled;
        // Red is neither of the expected outlines nor the white ground, so an outline taken from
        // the palette would fail.
        option.palette.setColor(QPalette::WindowText, Qt::red);
        {
            // The painter ends with this block, before the pixel of its image is read.
            QPainter painter(&image);
            style.drawControl(QStyle::CE_RubberBand, &option, &painter);
        }
        // The rectangle starts at x = 5 and covers y from 5 to 34, so this pixel lies on the left
        // edge, well away from the corners.
        QCOMPARE(image.pixelColor(5, 20), outline);
        m_fixture.m_application.m_preferences.SetDayMode(true);
    }

    // The preferences ask for the sheet of the new mode at every switch.
    void modeSwitchReappliesTheSheet()
    {
        Preferences& preferences = m_fixture.m_application.m_preferences;
        QMetaObject::Connection connection = connect(
            &preferences, &Preferences::StyleSheetApplianceNeeded, this, []() { ApplicationStyle::applyStyleSheet(); });
        // Night comes first because the rubber band test leaves day mode on, and setting an
        // unchanged mode requests no sheet. The slot runs within SetDayMode, so the sheet can be
        // compared right after it.
        preferences.SetDayMode(false);
        QCOMPARE(qApp->styleSheet(), ApplicationStyle::StyleSheet(false));
        preferences.SetDayMode(true);
        QCOMPARE(qApp->styleSheet(), ApplicationStyle::StyleSheet(true));
        disconnect(connection);
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TestMessageStyle)
#include "tst_messagestyle.moc"

#include "../projectfile/ProjectFileFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/AgreementDialog.h"
#include "Application/UI/PasswordDialog.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/PrintPreviewDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "Application/UI/SystemInfoDialog.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/WebUpdateStartDialog.h"
#include "../support/ForeignSharedFolder.h"
#include "../support/ReviewPictures.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectSettings.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrlQuery>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <memory>

class TestAppDialogs : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;

    ProjectSettings& Settings() const { return *m_fixture->project.GetProjectServiceProvider()->GetProjectSettings(); }
    void Protect(const QString& password) const
    {
        Q5577::DataModel::ProjectInfo* info = m_fixture->project.GetProjectInfo();
        QVERIFY(info->setPasswordClearText(password));
        info->recreatePassword();
        QVERIFY(info->passwordActive());
    }
    template <typename T>
    static T* Child(QWidget* dialog, const char* name)
    {
        auto* child = dialog->findChild<T*>(QLatin1String(name));
        if (!child)
            qWarning("no child %s", name);
        return child;
    }
    static QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void Type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
    }

private slots:
    void init() { m_fixture = std::make_unique<TestSupport::ProjectFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void passwordQuestionAsTheBoxShowsIt()
    {
        Trevalo::PasswordDialog dialog(QStringLiteral("Any Name"), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Password protection"));
        QCOMPARE(dialog.GetMessageText(),
            QStringLiteral("Your project file is protected. \n\nPlease enter your password to unlock:"));
        QCOMPARE(dialog.GetEntryField()->echoMode(), QLineEdit::Password);
        QVERIFY(dialog.GetEntryField()->text().isEmpty());
        QVERIFY(TestSupport::FindButton(&dialog, QStringLiteral("OK")));
        QVERIFY(TestSupport::FindButton(&dialog, QStringLiteral("Cancel")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.GetEntryField());
    }

    void passwordEndsWithTheButton_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK with an empty field") << QString() << QStringLiteral("OK") << 0x400;
        QTest::newRow("blanks around are part of it") << QStringLiteral(" s3cret ") << QStringLiteral("OK") << 0x400;
        QTest::newRow("Cancel") << QStringLiteral("x") << QStringLiteral("Cancel") << 0x400000;
        QTest::newRow("Escape gives Cancel") << QStringLiteral("x") << QString() << 0x400000;
    }

    void passwordEndsWithTheButton()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(int, result);
        Trevalo::PasswordDialog dialog(QStringLiteral("Trevalo"), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.GetEntryField(), typed);
        if (button.isEmpty())
            QTest::keyClick(dialog.GetEntryField(), Qt::Key_Escape);
        else
            TestSupport::FindButton(&dialog, button)->click();
        QCOMPARE(dialog.result(), result);
        QCOMPARE(dialog.password(), typed);
    }

    void preferencesCarryTheirValues_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("all on") << true;
        QTest::newRow("all off") << false;
    }

    void preferencesCarryTheirValues()
    {
        QFETCH(bool, flag);
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        dialog.SetDayMode(flag);
        dialog.SetSplGradients(flag);
        dialog.SetLoadLastProjectOnProgramStart(flag);
        dialog.SetStartNewProjectWithExampleData(flag);
        dialog.SetSpinComboBoxesByWheel(flag);
        dialog.SetScrollBackToZoomOut(flag);
        dialog.SetRightButtonToRotate(flag);
        dialog.SetCsvSeparator(flag ? Trevalo::CsvSeparatorSemicolon : Trevalo::CsvSeparatorComma);
        dialog.SetWebUpdateDaysBetweenSearch(flag ? 7 : 90);
        QCOMPARE(dialog.IsDayMode(), flag);
        QCOMPARE(dialog.GetSplGradients(), flag);
        QCOMPARE(dialog.IsLoadLastProjectOnProgramStart(), flag);
        QCOMPARE(dialog.IsStartNewProjectWithExampleData(), flag);
        QCOMPARE(dialog.SpinComboBoxesByWheel(), flag);
        QCOMPARE(dialog.ScrollBackToZoomOut(), flag);
        QCOMPARE(dialog.RightButtonToRotate(), flag);
        QCOMPARE(dialog.GetCsvSeparator(), flag ? Trevalo::CsvSeparatorSemicolon : Trevalo::CsvSeparatorComma);
        QCOMPARE(dialog.GetWebUpdateDaysBetweenSearch(), flag ? 7 : 90);
    }

    void preferencesUpdateMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("daysEnabled");
        QTest::newRow("not yet chosen shows never") << -1 << 0 << false;
        QTest::newRow("never") << 0 << 0 << false;
        QTest::newRow("at program start") << 1 << 1 << false;
        QTest::newRow("every N days") << 2 << 2 << true;
        QTest::newRow("an unknown mode shows never") << 7 << 0 << false;
    }

    void preferencesUpdateMode()
    {
        QFETCH(int, mode);
        QFETCH(int, read);
        QFETCH(bool, daysEnabled);
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        dialog.SetWebUpdateMode(static_cast<WebUpdateNamespace::WebUpdateMode>(mode));
        QCOMPARE(int(dialog.GetWebUpdateMode()), read);
        QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("spnbxDaysBetweenWebSearch"))->isEnabled(), daysEnabled);
    }

    void preferencesAntialiasing_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("caption");
        QTest::newRow("not a multiple of 4 is ignored") << 6 << 0 << QStringLiteral("Antialiasing:");
        QTest::newRow("0 is off") << 0 << 0 << QStringLiteral("Antialiasing: off");
        QTest::newRow("8 samples") << 8 << 8 << QStringLiteral("Antialiasing: 8x");
        QTest::newRow("beyond the slider is ignored") << 20 << 0 << QStringLiteral("Antialiasing:");
    }

    void preferencesAntialiasing()
    {
        QFETCH(int, samples);
        QFETCH(int, read);
        QFETCH(QString, caption);
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        dialog.SetMSAAValue(samples);
        QCOMPARE(dialog.GetMSAAValue(), read);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblMSAAQuality"))->text(), caption);
        dialog.findChild<QSlider*>(QStringLiteral("sliderMSAA"))->setValue(3);
        QCOMPARE(dialog.GetMSAAValue(), 12);
        QCOMPARE(
            dialog.findChild<QLabel*>(QStringLiteral("lblMSAAQuality"))->text(), QStringLiteral("Antialiasing: 12x"));
    }

    void preferencesIgnoreValuesOutsideTheirRange()
    {
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        QCOMPARE(dialog.GetTabWidget()->count(), 5);
        dialog.SetCurrentIndex(3);
        dialog.SetCurrentIndex(5);
        dialog.SetCurrentIndex(-1);
        QCOMPARE(dialog.GetTabWidget()->currentIndex(), 3);
        dialog.SetCsvSeparator(Trevalo::CsvSeparatorComma);
        dialog.SetCsvSeparator(static_cast<Trevalo::CsvSeparator>(2));
        QCOMPARE(dialog.GetCsvSeparator(), Trevalo::CsvSeparatorComma);
    }

    void preferencesUpdateScheduleOnlyInReleases()
    {
        PreferencesDialog dialog(&m_fixture->application, nullptr);
        const bool release = ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus()
            == ApplicationDevelopmentStatusController::Release;
        auto* radios = dialog.findChild<QWidget*>(QStringLiteral("frmCheckForUpdateRadios"));
        QCOMPARE(radios->isEnabled(), release);
        QCOMPARE(radios->toolTip().isEmpty(), release);
    }

    void projectSettingsOpenOnAPage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::newRow("General") << 0 << 0;
        QTest::newRow("Velox project") << 3 << 3;
        QTest::newRow("Air absorption") << 5 << 5;
        QTest::newRow("past the last page is ignored") << 6 << 0;
        QTest::newRow("below the first page is ignored") << -1 << 0;
    }

    void projectSettingsOpenOnAPage()
    {
        QFETCH(int, index);
        QFETCH(int, shown);
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        dialog.setCurrentIndex(static_cast<Trevalo::ProjectSettingsTabIndex>(index));
        QCOMPARE(dialog.currentIndex(), shown);
        const QTabWidget* tabs = dialog.findChild<QTabWidget*>();
        const QStringList expected{QStringLiteral("General"), QStringLiteral("Advanced features"),
            QStringLiteral("Units"), QStringLiteral("Velox project"), QStringLiteral("Protection"),
            QStringLiteral("Air absorption")};
        QCOMPARE(tabs->count(), expected.size());
        for (int i = 0; i < tabs->count(); ++i)
            QCOMPARE(tabs->tabText(i), expected.at(i));
    }

    // Ctrl+Tab turns the tabs with the focus on a button too, round from
    // the last to the first; Ctrl+Shift+Tab turns back.
    void projectSettingsTabsTurnWithTheKeys()
    {
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(dialog.currentIndex(), 1);
        QTest::keyClick(ok, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(ok, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(dialog.currentIndex(), 5);
    }

    void projectSettingsChangeTheProjectOnlyOnOk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK stores") << QStringLiteral("OK") << true;
        QTest::newRow("Cancel stores nothing") << QStringLiteral("Cancel") << false;
    }

    void projectSettingsChangeTheProjectOnlyOnOk()
    {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        m_fixture->project.SetName(QStringLiteral("Arena"));
        m_fixture->project.SetAuthor(QStringLiteral("A. Author"));
        m_fixture->application.m_changed = false;
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        QCOMPARE(dialog.GetNameField()->text(), QStringLiteral("Arena"));
        QCOMPARE(dialog.GetAuthorField()->text(), QStringLiteral("A. Author"));
        dialog.GetNameField()->setText(QStringLiteral("Arena 2"));
        dialog.GetCommentsField()->setPlainText(QStringLiteral("Two shows"));
        TestSupport::FindButton(&dialog, button)->click();
        QCOMPARE(m_fixture->project.GetName(), stored ? QStringLiteral("Arena 2") : QStringLiteral("Arena"));
        QCOMPARE(m_fixture->project.GetComments(), stored ? QStringLiteral("Two shows") : QString());
        QCOMPARE(m_fixture->project.GetAuthor(), QStringLiteral("A. Author"));
        QCOMPARE(m_fixture->application.m_changed, stored);
        QCOMPARE(dialog.result(), stored ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // OK without a touch sets nothing: the project stays unchanged and
    // unmarked.
    void projectSettingsUntouchedOkChangesNothing()
    {
        Protect(QStringLiteral("secret"));
        const QByteArray digest = m_fixture->project.GetProjectInfo()->passwordEncrypted();
        m_fixture->application.m_changed = false;
        QSignalSpy modified(&Settings(), &ProjectSettings::Modified);
        QSignalSpy password(&Settings(), &ProjectSettings::PasswordProtectionChanged);
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        QCOMPARE(Child<QLineEdit>(&dialog, "passwordField")->text(), QStringLiteral("PASSWORD"));
        QCOMPARE(Child<QLineEdit>(&dialog, "confirmationField")->text(), QStringLiteral("CONFIRMX"));
        QVERIFY(Child<QPushButton>(&dialog, "protectionSwitch")->isChecked());
        TestSupport::FindButton(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!m_fixture->application.m_changed);
        QCOMPARE(modified.count(), 0);
        QCOMPARE(password.count(), 0);
        QCOMPARE(m_fixture->project.GetProjectInfo()->passwordEncrypted(), digest);
        QVERIFY(m_fixture->application.m_messageBoxes.isEmpty());
    }

    // A refused password entry applies nothing of the dialog; the next OK
    // with a good entry applies everything, the feature steps once.
    void projectSettingsRefusedOkAppliesNothing()
    {
        m_fixture->project.SetName(QStringLiteral("Arena"));
        Settings().EnableTiltmark(false);
        Settings().SetMeasuringUnits(Units::Metric, Celsius);
        Settings().SetVeloxProjectStartMode(Trevalo::VeloxProjectStartModeConfiguration);
        Settings().SetAirAbsorption(false);
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Type(dialog.GetNameField(), QStringLiteral("Arena 2"));
        Child<QPushButton>(&dialog, "tiltmarkSwitch")->click();
        Child<QRadioButton>(&dialog, "imperialButton")->click();
        Child<QRadioButton>(&dialog, "startModeButton2")->click();
        Child<QPushButton>(&dialog, "airAbsorptionSwitch")->click();
        Type(Child<QLineEdit>(&dialog, "passwordField"), QStringLiteral("abc"));
        QSignalSpy tiltmark(&Settings(), &ProjectSettings::TiltmarkAvailableChanged);
        QSignalSpy password(&Settings(), &ProjectSettings::PasswordProtectionChanged);
        TestSupport::FindButton(&dialog, QStringLiteral("OK"))->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.currentIndex(), int(Trevalo::ProjectSettingsTabProtection));
        QCOMPARE(m_fixture->application.m_messageBoxTitles, QStringList{QStringLiteral("Error")});
        QCOMPARE(m_fixture->application.m_messageBoxes.first(),
            QStringLiteral("Password protection is enabled but the password and its confirmation differ.\nPlease "
                           "enter the same password in both fields."));
        QCOMPARE(m_fixture->project.GetName(), QStringLiteral("Arena"));
        QVERIFY(!Settings().IsTiltmarkAvailable());
        QCOMPARE(Settings().GetMeasuringUnits(), Units::Metric);
        QCOMPARE(Settings().GetVeloxProjectStartMode(), Trevalo::VeloxProjectStartModeConfiguration);
        QVERIFY(!Settings().GetAirAbsorption());
        QVERIFY(!m_fixture->project.GetProjectInfo()->passwordActive());
        QCOMPARE(tiltmark.count(), 0);

        Type(Child<QLineEdit>(&dialog, "confirmationField"), QStringLiteral("abc"));
        TestSupport::FindButton(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_fixture->project.GetName(), QStringLiteral("Arena 2"));
        QVERIFY(Settings().IsTiltmarkAvailable());
        QCOMPARE(tiltmark.count(), 1);
        QCOMPARE(Settings().GetMeasuringUnits(), Units::Imperial);
        QCOMPARE(Settings().GetVeloxProjectStartMode(), Trevalo::VeloxProjectStartModeShow);
        QVERIFY(Settings().GetAirAbsorption());
        QVERIFY(m_fixture->project.GetProjectInfo()->passwordActive());
        QVERIFY(m_fixture->project.GetProjectInfo()->checkPassword(QStringLiteral("abc")));
        QCOMPARE(password.count(), 1);
        m_fixture->application.m_messageBoxes.clear();
        m_fixture->application.m_messageBoxTitles.clear();
    }

    // The password rules at OK, on a protected project ("secret") or an
    // unprotected one; an empty refusal means the entry was handed over.
    void projectSettingsPasswordRules_data()
    {
        QTest::addColumn<bool>("protectedBefore");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("uncheck");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("protectedAfter");
        const QString none;
        // Two entries that differ are told as such, not as an invalid password.
        const QString differ = QStringLiteral("Password protection is enabled but the password and its confirmation "
                                              "differ.\nPlease enter the same password in both fields.");
        const QString noPassword =
            QStringLiteral("Password protection is enabled but no password is set.\nPlease check your configuration.");
        const QString tooLong = QStringLiteral("Password protection is enabled but the entered password exceeds the "
                                               "maximum length of 16 characters.\nPlease check your configuration.");
        const QString sixteen(16, QLatin1Char('x'));
        const QString seventeen(17, QLatin1Char('x'));
        QTest::newRow("16 characters accepted") << false << sixteen << sixteen << false << none << true;
        QTest::newRow("17 characters refused") << false << seventeen << seventeen << false << tooLong << false;
        QTest::newRow("CONFIRMX left in the confirmation refused")
            << true << QStringLiteral("newpass") << QString() << false << differ << true;
        QTest::newRow("two different entries are told as differing")
            << false << QStringLiteral("abc") << QStringLiteral("abd") << false << differ << false;
        QTest::newRow("unchecking removes the protection") << true << QString() << QString() << true << none << false;
        QTest::newRow("unchecked and checked again has no password")
            << true << QString() << QString() << true << noPassword << true;
        QTest::newRow("typing checks the switch by itself")
            << false << QStringLiteral("abc") << QStringLiteral("abc") << false << none << true;
    }

    void projectSettingsPasswordRules()
    {
        QFETCH(bool, protectedBefore);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, uncheck);
        QFETCH(QString, refusal);
        QFETCH(bool, protectedAfter);
        if (protectedBefore)
            Protect(QStringLiteral("secret"));
        m_fixture->application.m_changed = false;
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* protection = Child<QPushButton>(&dialog, "protectionSwitch");
        if (uncheck)
        {
            protection->click();
            QVERIFY(Child<QLineEdit>(&dialog, "passwordField")->text().isEmpty());
            QVERIFY(Child<QLineEdit>(&dialog, "confirmationField")->text().isEmpty());
            // The row that checks again expects a refusal.
            if (!refusal.isEmpty())
                protection->click();
        }
        if (!password.isEmpty())
            Type(Child<QLineEdit>(&dialog, "passwordField"), password);
        if (!confirmation.isEmpty())
            Type(Child<QLineEdit>(&dialog, "confirmationField"), confirmation);
        QVERIFY(m_fixture->application.m_changed);
        if (!password.isEmpty())
            QVERIFY(protection->isChecked());
        TestSupport::FindButton(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(m_fixture->application.m_messageBoxes, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(dialog.result(), refusal.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(m_fixture->project.GetProjectInfo()->passwordActive(), protectedAfter);
        if (protectedAfter && refusal.isEmpty())
            QVERIFY(m_fixture->project.GetProjectInfo()->checkPassword(password));
        if (protectedAfter && !refusal.isEmpty() && protectedBefore)
            QVERIFY(m_fixture->project.GetProjectInfo()->checkPassword(QStringLiteral("secret")));
        m_fixture->application.m_messageBoxes.clear();
        m_fixture->application.m_messageBoxTitles.clear();
    }

    // The temperature list runs in whole kelvin from 253.16 K; a stored
    // value off that grid selects nothing.
    void projectSettingsTemperatureAndHumidityLists_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<int>("temperatureIndex");
        QTest::addColumn<int>("humidityIndex");
        QTest::newRow("on the grids") << 273.16 << 60.0 << 20 << -2;
        QTest::newRow("293.15 K is off the grid") << 293.15 << 60.0 << -1 << -2;
        QTest::newRow("a humidity off the table") << 293.16 << 61.0 << 40 << -1;
    }

    void projectSettingsTemperatureAndHumidityLists()
    {
        QFETCH(double, temperature);
        QFETCH(double, humidity);
        QFETCH(int, temperatureIndex);
        QFETCH(int, humidityIndex);
        Settings().SetMeasuringUnits(Units::Metric, Celsius);
        Settings().SetTemperature(temperature);
        Settings().SetHumidity(humidity);
        QCOMPARE(Settings().GetTemperature(), temperature);
        QCOMPARE(Settings().GetHumidity(), humidity);
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        auto* temperatures = Child<QComboBox>(&dialog, "temperatureComboBox");
        auto* humidities = Child<QComboBox>(&dialog, "humidityComboBox");
        QCOMPARE(temperatures->count(), 71);
        QCOMPARE(temperatures->currentIndex(), temperatureIndex);
        const QChar degree(0x00B0);
        QCOMPARE(temperatures->itemText(0), QStringLiteral("-20 %1C").arg(degree));
        QCOMPARE(temperatures->itemText(20), QStringLiteral("0 %1C").arg(degree));
        QCOMPARE(temperatures->itemText(70), QStringLiteral("50 %1C").arg(degree));
        QCOMPARE(humidities->count(), 23);
        const int stored = humidities->findData(12.6);
        QVERIFY(stored >= 0);
        QCOMPARE(humidities->itemText(stored), QStringLiteral("12.5 %"));
        QCOMPARE(humidities->itemText(humidities->findData(20.0)), QStringLiteral("20.0 % (dry)"));
        if (humidityIndex == -2)
            QCOMPARE(humidities->itemData(humidities->currentIndex()).toDouble(), humidity);
        else
            QCOMPARE(humidities->currentIndex(), humidityIndex);
        // Choosing nothing keeps the stored value at OK.
        TestSupport::FindButton(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(Settings().GetTemperature(), temperature);
        QCOMPARE(Settings().GetHumidity(), humidity);
    }

    // The switches' couplings and questions: answers is the queue of
    // message-box answers, click the switches in order; checked the states
    // after the clicks, in the order Beamcraft, level avoidance, Tiltmark,
    // Murmora, audio networking, Panorion, custom rigging, air absorption.
    void projectSettingsFeatureSwitches_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("airAbsorptionEnabled");
        const int yes = ApplicationExtended_Interface::ButtonYes;
        const int no = ApplicationExtended_Interface::ButtonNo;
        QTest::newRow("Beamcraft off answered No stays on")
            << "11000000" << QStringList{"beamcraftSwitch"} << QList<int>{no} << 1 << "11000000" << true;
        QTest::newRow("Beamcraft off answered Yes switches level avoidance off")
            << "11000000" << QStringList{"beamcraftSwitch"} << QList<int>{yes} << 1 << "00000000" << true;
        QTest::newRow("level avoidance off without its data asks nothing")
            << "11000000" << QStringList{"levelAvoidanceSwitch"} << QList<int>{} << 0 << "10000000" << true;
        QTest::newRow("Tiltmark off without inclinometers asks nothing")
            << "00100000" << QStringList{"tiltmarkSwitch"} << QList<int>{} << 0 << "00000000" << true;
        QTest::newRow("Murmora on switches air absorption on and locks it")
            << "00000000" << QStringList{"murmoraSwitch"} << QList<int>{} << 0 << "00010001" << false;
        QTest::newRow("Murmora off again unlocks air absorption")
            << "00000000" << QStringList{"murmoraSwitch", "murmoraSwitch"} << QList<int>{} << 0 << "00000001" << true;
        QTest::newRow("audio networking off without devices or Panorion asks nothing")
            << "00001000" << QStringList{"audioNetworkingSwitch"} << QList<int>{} << 0 << "00000000" << true;
        QTest::newRow("audio networking off with Panorion asks and switches Panorion off")
            << "00001100" << QStringList{"audioNetworkingSwitch"} << QList<int>{yes} << 1 << "00000000" << true;
        QTest::newRow("Panorion on switches audio networking on")
            << "00000000" << QStringList{"panorionSwitch"} << QList<int>{} << 0 << "00001100" << true;
        QTest::newRow("Panorion off answered No stays on")
            << "00001100" << QStringList{"panorionSwitch"} << QList<int>{no} << 1 << "00001100" << true;
        QTest::newRow("custom rigging off and on again")
            << "00000010" << QStringList{"customRiggingSwitch", "customRiggingSwitch"} << QList<int>{yes} << 1
            << "00000010" << true;
    }

    void projectSettingsFeatureSwitches()
    {
        QFETCH(QString, initial);
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(QString, checked);
        QFETCH(bool, airAbsorptionEnabled);
        const auto on = [](const QString& flags, int i) { return flags.at(i) == QLatin1Char('1'); };
        Settings().EnableBeamcraft(on(initial, 0));
        Settings().SetBeamcraftLevelAvoidanceEnabled(on(initial, 1));
        Settings().EnableTiltmark(on(initial, 2));
        Settings().EnableMurmora(on(initial, 3));
        Settings().EnableAudioNetworking(on(initial, 4));
        Settings().EnablePanorion(on(initial, 5));
        Settings().EnableCustomRigging(on(initial, 6));
        Settings().SetAirAbsorption(on(initial, 7));
        m_fixture->application.m_messageBoxAnswers = answers;
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const QString& name : clicks)
            Child<QPushButton>(&dialog, name.toLatin1().constData())->click();
        QCOMPARE(m_fixture->application.m_messageBoxes.size(), questions);
        const char* const switches[] = {"beamcraftSwitch", "levelAvoidanceSwitch", "tiltmarkSwitch", "murmoraSwitch",
            "audioNetworkingSwitch", "panorionSwitch", "customRiggingSwitch", "airAbsorptionSwitch"};
        QString shown;
        for (const char* name : switches)
            shown += Child<QPushButton>(&dialog, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(shown, checked);
        QCOMPARE(Child<QPushButton>(&dialog, "airAbsorptionSwitch")->isEnabled(), airAbsorptionEnabled);
        // OK hands the shown states to the project.
        TestSupport::FindButton(&dialog, QStringLiteral("OK"))->click();
        const bool stored[] = {Settings().IsBeamcraftAvailable(), Settings().IsBeamcraftLevelAvoidanceEnabled(),
            Settings().IsTiltmarkAvailable(), Settings().IsMurmoraAvailable(), Settings().IsAudioNetworkingEnabled(),
            Settings().IsPanorionEnabled(), Settings().IsCustomRiggingEnabled(), Settings().GetAirAbsorption()};
        QString after;
        for (const bool value : stored)
            after += value ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(after, checked);
        m_fixture->application.m_messageBoxes.clear();
        m_fixture->application.m_messageBoxTitles.clear();
        m_fixture->application.m_messageBoxAnswers.clear();
    }

    // "Set as default" stores at once, whatever becomes of the dialog.
    void projectSettingsDefaultsStoredAtOnce()
    {
        Settings().SetMeasuringUnits(Units::Metric, Celsius);
        Settings().SetMeasuringUnitsDefault(Units::Metric, Celsius);
        Trevalo::ProjectSettingsDialog dialog(&m_fixture->application, nullptr);
        Child<QRadioButton>(&dialog, "imperialButton")->click();
        Child<QRadioButton>(&dialog, "fahrenheitButton")->click();
        Child<QPushButton>(&dialog, "unitsDefaultButton")->click();
        TestSupport::FindButton(&dialog, QStringLiteral("Cancel"))->click();
        QCOMPARE(Settings().GetMeasuringUnitsDefault(), Units::Imperial);
        QCOMPARE(Settings().GetTemperatureUnitDefault(), Fahrenheit);
        QCOMPARE(Settings().GetMeasuringUnits(), Units::Metric);
        QCOMPARE(Settings().GetTemperatureUnit(), Celsius);
        Settings().SetMeasuringUnitsDefault(Units::Metric, Celsius);
    }

    void projectSettingsHelpPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("General") << 0 << "/Q6620_ProjectSettings_General.htm";
        QTest::newRow("Air absorption") << 5 << "/Q6620_ExtrasOptions_AirAbsorbtion.htm";
        QTest::newRow("outside the tabs") << 6 << "";
    }

    void projectSettingsHelpPages()
    {
        QFETCH(int, tab);
        QFETCH(QString, page);
        QCOMPARE(Trevalo::ProjectSettingsDialog::HelpPage(tab), page);
    }

    // A dialog opens its help page through the shell's services that the
    // application hands out, whichever object answers them (here the fake's
    // double): the Preferences by their Help button, the project settings
    // by F1 on the page shown.
    void dialogsOpenTheirHelpThroughTheShell_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("Preferences") << "preferences" << -1 << PreferencesDialog::HelpPage();
        QTest::newRow("project settings, General") << "project settings" << 0 << "/Q6620_ProjectSettings_General.htm";
        QTest::newRow("project settings, Air absorption")
            << "project settings" << 5 << "/Q6620_ExtrasOptions_AirAbsorbtion.htm";
    }

    void dialogsOpenTheirHelpThroughTheShell()
    {
        QFETCH(QString, dialog);
        QFETCH(int, tab);
        QFETCH(QString, page);
        QStringList& asked = m_fixture->application.m_shell.helpPages;
        if (dialog == QLatin1String("preferences"))
        {
            PreferencesDialog shown(&m_fixture->application, nullptr);
            auto* buttons = shown.findChild<QDialogButtonBox*>();
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Help));
            buttons->button(QDialogButtonBox::Help)->click();
        }
        else
        {
            Trevalo::ProjectSettingsDialog shown(&m_fixture->application, nullptr);
            shown.setCurrentIndex(Trevalo::ProjectSettingsTabIndex(tab));
            QAction* help = nullptr;
            for (QAction* action : shown.actions())
            {
                if (action->shortcut() == QKeySequence(QKeySequence::HelpContents))
                    help = action;
            }
            QVERIFY(help);
            help->trigger();
        }
        QCOMPARE(asked, QStringList{page});
    }

    // The agreement's title names the program as the shell does.
    void agreementTitleNamesTheProgramAsTheShellDoes()
    {
        m_toolkit.m_application.m_shell.displayName = QStringLiteral("Trevalo Field");
        const auto restore = qScopeGuard([this] { m_toolkit.m_application.m_shell.displayName.clear(); });
        QTemporaryDir folder;
        const QString html = WriteFile(folder, QStringLiteral("EULA.htm"), "<p>Terms</p>");
        AgreementDialog dialog(
            AgreementDialog::LicenseTexts(), html, folder.filePath(QStringLiteral("EULA.pdf")), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Trevalo Field license agreement"));
    }

    void agreementEndsWithItsButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Agree") << QStringLiteral("Agree") << int(QDialog::Accepted);
        QTest::newRow("Disagree") << QStringLiteral("Disagree") << int(QDialog::Rejected);
        QTest::newRow("Escape") << QString() << int(QDialog::Rejected);
    }

    void agreementEndsWithItsButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QTemporaryDir folder;
        const QString html = WriteFile(folder, QStringLiteral("EULA.htm"), "<p>Terms</p>");
        AgreementDialog dialog(
            AgreementDialog::LicenseTexts(), html, folder.filePath(QStringLiteral("EULA.pdf")), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (button.isEmpty())
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            TestSupport::FindButton(&dialog, button)->click();
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_toolkit.m_application.m_messageBoxes.isEmpty());
    }

    // A missing text is reported once, at construction; Agree stays off.
    // A zero byte ends the text.
    void agreementText_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << false << QByteArray() << QString();
        QTest::newRow("a zero byte ends the text")
            << true << QByteArray("<p>Before</p>\0<p>After</p>", 26) << QStringLiteral("Before");
    }

    void agreementText()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, html);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        const QString path =
            present ? WriteFile(folder, QStringLiteral("EULA.htm"), html) : folder.filePath(QStringLiteral("EULA.htm"));
        AgreementDialog dialog(AgreementDialog::VenueDatabaseTexts(), path, QString(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Venue Database service agreement"));
        QCOMPARE(dialog.HasText(), present);
        QCOMPARE(dialog.GetAgreeButton()->isEnabled(), present);
        QVERIFY(dialog.GetDisagreeButton()->isEnabled());
        const QString text = dialog.findChild<QTextBrowser*>()->toPlainText();
        if (present)
        {
            QCOMPARE(text, shown);
            QVERIFY(m_toolkit.m_application.m_messageBoxes.isEmpty());
            return;
        }
        const QString failure = QStringLiteral("Failed to open the 'Service License Agreement' file: %1")
                                    .arg(QDir::toNativeSeparators(path));
        QCOMPARE(text, failure);
        QCOMPARE(m_toolkit.m_application.m_messageBoxes, QStringList{failure});
        QCOMPARE(m_toolkit.m_application.m_messageBoxTitles, QStringList{QStringLiteral("Trevalo - Error")});
        m_toolkit.m_application.m_messageBoxes.clear();
        m_toolkit.m_application.m_messageBoxTitles.clear();
    }

    // The name the user typed gets the ending of the chosen filter; the PDF
    // filter copies the shipped PDF, the text filter writes the text shown
    // in Latin-1.
    void agreementSaveCopy_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("PDF, no ending") << true << "copy"
                                        << "copy.pdf";
        QTest::newRow("PDF, .PDF becomes .pdf") << true << "copy.PDF"
                                                << "copy.pdf";
        QTest::newRow("PDF, .txt gets .pdf after it") << true << "copy.txt"
                                                      << "copy.txt.pdf";
        QTest::newRow("text, no ending") << false << "notes"
                                         << "notes.txt";
        QTest::newRow("text, .TXT becomes .txt") << false << "notes.TXT"
                                                 << "notes.txt";
    }

    void agreementSaveCopy()
    {
        QFETCH(bool, pdf);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        const QByteArray pdfContent("%PDF-1.4\nterms\n");
        const QString html = WriteFile(folder, QStringLiteral("EULA.htm"), "<p>Z&uuml;rich &#8594; Bern</p>");
        const QString pdfPath = WriteFile(folder, QStringLiteral("EULA.pdf"), pdfContent);
        const AgreementDialog dialog(AgreementDialog::LicenseTexts(), html, pdfPath, nullptr);
        QString reason;
        QString savedAs;
        const QString filter = pdf ? AgreementDialog::PdfFilter() : AgreementDialog::TextFilter();
        QVERIFY2(dialog.SaveCopy(folder.filePath(typed), filter, &reason, &savedAs), qPrintable(reason));
        QCOMPARE(savedAs, folder.filePath(saved));
        QCOMPARE(ReadFile(savedAs), pdf ? pdfContent : QByteArray("Z\xfcrich ? Bern"));
    }

    // A save that fails leaves the chosen target as it was, and the shipped
    // file chosen as target keeps its content.
    void agreementSaveThatFailsLosesNothing()
    {
        QTemporaryDir folder;
        const QString html = WriteFile(folder, QStringLiteral("EULA.htm"), "<p>Terms</p>");
        const QString existing = WriteFile(folder, QStringLiteral("mine.pdf"), "old");
        const AgreementDialog withoutPdf(
            AgreementDialog::LicenseTexts(), html, folder.filePath(QStringLiteral("EULA.pdf")), nullptr);
        QString reason;
        QVERIFY(!withoutPdf.SaveCopy(existing, AgreementDialog::PdfFilter(), &reason, nullptr));
        QCOMPARE(reason, QStringLiteral("Error: Cannot save file %1.").arg(QDir::toNativeSeparators(existing)));
        QCOMPARE(ReadFile(existing), QByteArray("old"));

        const QString shipped = WriteFile(folder, QStringLiteral("EULA.pdf"), "%PDF-1.4\nterms\n");
        const AgreementDialog withPdf(AgreementDialog::LicenseTexts(), html, shipped, nullptr);
        QVERIFY2(withPdf.SaveCopy(shipped, AgreementDialog::PdfFilter(), &reason, nullptr), qPrintable(reason));
        QCOMPARE(ReadFile(shipped), QByteArray("%PDF-1.4\nterms\n"));
        QVERIFY2(withPdf.SaveCopy(existing, AgreementDialog::PdfFilter(), &reason, nullptr), qPrintable(reason));
        QCOMPARE(ReadFile(existing), QByteArray("%PDF-1.4\nterms\n"));
    }

    void systemReportFileNames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("a comma in the model") << "MacBookPro15,1"
                                              << "report"
                                              << "/f/SysInfo_MacBookPro15_1.txt"
                                              << "report.txt";
        QTest::newRow("no model") << ""
                                  << "report.TXT"
                                  << "/f/SysInfo_Mac.txt"
                                  << "report.txt";
        QTest::newRow("the ending kept") << "ThinkPad"
                                         << "report.txt"
                                         << "/f/SysInfo_ThinkPad.txt"
                                         << "report.txt";
    }

    void systemReportFileNames()
    {
        QFETCH(QString, model);
        QFETCH(QString, chosen);
        QFETCH(QString, proposed);
        QFETCH(QString, saved);
        QCOMPARE(SystemInfoDialog::ProposedFileName(QStringLiteral("/f"), model), proposed);
        QCOMPARE(SystemInfoDialog::ReportFileName(chosen), saved);
    }

    // Saving forces the ending and proposes the folder of the last save.
    void systemReportSavedWhereChosen()
    {
        QTemporaryDir folder;
        SystemInfoDialog dialog(&m_fixture->application, nullptr, nullptr);
        m_fixture->application.m_fileAnswers = {{folder.filePath(QStringLiteral("report.TXT"))}};
        m_fixture->application.m_fileDialogs.clear();
        dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QCOMPARE(ReadFile(folder.filePath(QStringLiteral("report.txt"))), dialog.GetSystemInfo().toLatin1());
        dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QCOMPARE(m_fixture->application.m_fileDialogs.size(), 2);
        QVERIFY(m_fixture->application.m_fileDialogs.last().startsWith(
            QStringLiteral("Save as|") + folder.path() + QStringLiteral("/SysInfo_")));
        QVERIFY(m_fixture->application.m_messageBoxes.isEmpty());
    }

    // The update address from the settings, as the user typed it, reaches
    // the report with its password and token masked, and counted.
    void systemReportMasksTheUpdateAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("secrets");
        QTest::newRow("user, password and a token parameter")
            << "https://anna:PASSWORD@updates.example.org/u.xml?token=T0KEN&v=2"
            << "https://***@updates.example.org/u.xml?token=***&v=2" << 2;
        QTest::newRow("user and password without a scheme") << "anna:PASSWORD@updates.example.org/u.xml"
                                                            << "***@updates.example.org/u.xml" << 1;
        QTest::newRow("a token in the path") << "https://updates.example.org/token/T0KEN/u.xml"
                                             << "https://updates.example.org/token/***/u.xml" << 1;
    }
    void systemReportMasksTheUpdateAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QFETCH(int, secrets);
        WebUpdateNamespace::WebUpdate update(nullptr, nullptr);
        update.SetSettingsStored(false);
        update.setUpdateFileUrl(address, 443);
        const QString part = SystemInfoDialog::SettingsPart(&update);
        QVERIFY2(
            !part.contains(QStringLiteral("PASSWORD")) && !part.contains(QStringLiteral("T0KEN")), qPrintable(part));
        QVERIFY2(part.contains(QStringLiteral("\nUpdate file URL:   %1\n").arg(shown)), qPrintable(part));
        QVERIFY2(part.endsWith(
                     QStringLiteral("daysBetweenSearch: %1\n  (%2 masked as *** above: the user and "
                                    "password of addresses, the values of fields, options and query "
                                    "parameters whose names may hold a secret, authorization credentials, "
                                    "tokens, private keys and the paths of webhooks)\n")
                         .arg(update.daysBetweenWebSearch())
                         .arg(secrets == 1 ? QStringLiteral("1 secret") : QStringLiteral("%1 secrets").arg(secrets))),
            qPrintable(part));
    }

    // The mailto body carries the whole report: decoded, it is the report.
    void systemReportMailtoBody_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("line breaks and signs") << QStringLiteral("### Qt ###\nA & B = 100%? 1+1 #2\r\n\tend");
        QTest::newRow("letters outside ASCII") << QStringLiteral("Z\u00fcrich \u2192 eth0\n");
        QTest::newRow("an encoded-looking text") << QStringLiteral("%23 %26 %0A ampersand");
    }

    void systemReportMailtoBody()
    {
        QFETCH(QString, report);
        const QUrl url = SystemInfoDialog::MailtoUrl(report);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), SystemInfoDialog::SupportAddress());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), report);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("HostProbe"));
        QCOMPARE(query.queryItems().size(), 2);
    }

    void systemReportAttachmentIsTheOwnersOnly()
    {
        QTemporaryDir folder;
        const QString attachments = folder.filePath(QStringLiteral("SystemInfo"));
        QString path;
        QString reason;
        QVERIFY2(SystemInfoDialog::CreateAttachmentFile(
                     QStringLiteral("Z\u00fcrich \u2192 Bern\n"), attachments, &path, &reason),
            qPrintable(reason));
        QCOMPARE(ReadFile(path), QByteArray("Z\xfcrich ? Bern\n"));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(attachments) & others, QFileDevice::Permissions());
        // A link in place of the folder is refused.
        const QString link = folder.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(attachments, link));
        QVERIFY(!SystemInfoDialog::CreateAttachmentFile(QStringLiteral("x"), link, &path, &reason));
        QVERIFY(reason.startsWith(QStringLiteral("Failed to create attachment file")));
    }

    // Email hands subject, body, attachment and recipient to xdg-email as
    // separate arguments; without it, or when it fails, the mailto link
    // opens and no attachment stays behind. The mail program reads the
    // attachment when the user sends the mail: it stays after xdg-email has
    // returned and after the dialog has closed, until the program ends. A
    // folder of another user where the attachment used to lie in the shared
    // temporary folder is no hindrance.
    void systemReportEmail_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("byMailProgram");
        QTest::addColumn<bool>("sharedFolderOfAnotherUser");
        QTest::addColumn<bool>("linkOpens");
        QTest::newRow("xdg-email takes it") << QStringLiteral("exit 0") << true << false << true;
        QTest::newRow("xdg-email refuses") << QStringLiteral("exit 3") << false << false << true;
        QTest::newRow("no xdg-email") << QString() << false << false << true;
        QTest::newRow("the shared folder belongs to another user") << QStringLiteral("exit 0") << true << true << true;
        // The box names the way that is left: save the report, attach it.
        QTest::newRow("neither xdg-email nor the link") << QString() << false << false << false;
    }

    void systemReportEmail()
    {
        QFETCH(QString, program);
        QFETCH(bool, byMailProgram);
        QFETCH(bool, sharedFolderOfAnotherUser);
        QFETCH(bool, linkOpens);
        QTemporaryDir bin;
        // The first folder of the path in the shared temporary folder that
        // the attachment used to take.
        std::unique_ptr<TestSupport::ForeignSharedFolder> shared;
        if (sharedFolderOfAnotherUser)
        {
            QString domain = QCoreApplication::organizationDomain();
            domain.remove(QStringLiteral(".com"));
            shared.reset(new TestSupport::ForeignSharedFolder(
                bin.filePath(QStringLiteral("tmp")), domain.isEmpty() ? QCoreApplication::applicationName() : domain));
            QVERIFY(shared->IsValid());
        }
        const QString record = bin.filePath(QStringLiteral("arguments"));
        if (!program.isEmpty())
        {
            const QString script = WriteFile(bin, QStringLiteral("xdg-email"),
                QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                               "while [ $# -gt 1 ]; do if [ \"$1\" = --attach ]; then /bin/cp \"$2\" '%1.attached'; "
                               "fi; shift; done\n%2\n")
                    .arg(record, program)
                    .toUtf8());
            QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        const QString attachment = SystemInfoDialog::AttachmentPath();
        QFile::remove(attachment);
        QString report;
        {
            SystemInfoDialog dialog(&m_fixture->application, nullptr, nullptr);
            QList<QUrl> opened;
            dialog.SetUrlOpener([&opened, linkOpens](const QUrl& url) {
                opened << url;
                return linkOpens;
            });
            QSignalSpy handedOver(&dialog, &SystemInfoDialog::emailHandedOver);
            dialog.findChild<QPushButton*>(QStringLiteral("emailButton"))->click();
            QVERIFY(handedOver.wait());
            qputenv("PATH", path);
            QCOMPARE(handedOver.first().first().toBool(), byMailProgram);
            QCOMPARE(opened.size(), byMailProgram ? 0 : 1);
            report = dialog.GetSystemInfo();
            if (!byMailProgram)
                QCOMPARE(QUrlQuery(opened.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), report);
            QCOMPARE(QFileInfo::exists(attachment), byMailProgram);
        }
        QCOMPARE(QFileInfo::exists(attachment), byMailProgram);
        const QStringList told = linkOpens
            ? QStringList()
            : QStringList{QStringLiteral("Failed to generate email: no mail program could be opened.\n\n"
                                         "Choose \"Save\" to save the system information to a file, then "
                                         "attach the file to an email to %1.")
                              .arg(SystemInfoDialog::SupportAddress())};
        QCOMPARE(m_fixture->application.m_messageBoxes, told);
        m_fixture->application.m_messageBoxes.clear();
        if (program.isEmpty())
            return;
        const QStringList arguments = QString::fromUtf8(ReadFile(record)).split(QLatin1Char('\n'));
        QCOMPARE(arguments.mid(0, 3), (QStringList{"--utf8", "--subject", "SystemInfo"}));
        QCOMPARE(arguments.value(3), QStringLiteral("--body"));
        QCOMPARE(arguments.indexOf(QStringLiteral("--attach")) >= 0, true);
        QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1), attachment);
        QVERIFY(arguments.contains(SystemInfoDialog::SupportAddress()));
        QCOMPARE(ReadFile(record + QStringLiteral(".attached")), report.toLatin1());
        QVERIFY(m_fixture->application.m_messageBoxes.isEmpty());
        if (!byMailProgram)
            return;
        // What the mail program reads later, and what the end of the
        // program removes.
        QCOMPARE(ReadFile(attachment), report.toLatin1());
        SystemInfoDialog::RemoveMailAttachment();
        QVERIFY(!QFileInfo::exists(attachment));
    }

    // The attachment the mail program reads later goes when the program
    // ends: a run of this test program that hands a mail over leaves none
    // behind. The run is this test itself, told by the environment to hand
    // the mail over and end.
    void mailAttachmentGoesWithTheProgram()
    {
        const QString attachment = SystemInfoDialog::AttachmentPath();
        if (qEnvironmentVariableIsSet("TREVALO_TEST_HAND_MAIL_OVER"))
        {
            SystemInfoDialog dialog(&m_fixture->application, nullptr, nullptr);
            dialog.SetUrlOpener([](const QUrl&) { return false; });
            QSignalSpy handedOver(&dialog, &SystemInfoDialog::emailHandedOver);
            dialog.findChild<QPushButton*>(QStringLiteral("emailButton"))->click();
            QVERIFY(handedOver.wait());
            QCOMPARE(handedOver.first().first().toBool(), true);
            QVERIFY(QFileInfo::exists(attachment));
            return;
        }
        QTemporaryDir bin;
        const QString copy = bin.filePath(QStringLiteral("attached"));
        const QString script = WriteFile(bin, QStringLiteral("xdg-email"),
            QStringLiteral("#!/bin/sh\nwhile [ $# -gt 1 ]; do if [ \"$1\" = --attach ]; then /bin/cp \"$2\" '%1'; "
                           "fi; shift; done\nexit 0\n")
                .arg(copy)
                .toUtf8());
        QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile::remove(attachment);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TREVALO_TEST_HAND_MAIL_OVER"), QStringLiteral("1"));
        environment.insert(QStringLiteral("PATH"), bin.path());
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("mailAttachmentGoesWithTheProgram")});
        QVERIFY(run.waitForFinished(-1));
        const QByteArray output = run.readAll();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
        // The mail program was handed the attachment, which is gone now.
        QVERIFY2(QFileInfo::exists(copy), output.constData());
        QVERIFY(!QFileInfo::exists(attachment));
    }

    // The days between update searches, typed as a user types them, in the
    // preferences and in the start dialog: a number beyond 1 to 365 is
    // taken at the nearer end and told, a text that is no number keeps
    // the value and is told.
    void typedDaysAreTakenOrTold_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QString>("told");
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        for (const char* name : {"preferences", "start dialog"})
        {
            const QString dialog = QLatin1String(name);
            QTest::newRow(qPrintable(dialog + QStringLiteral(": 400 is taken as 365 and told")))
                << dialog << QStringLiteral("400") << 365 << limited.arg(QStringLiteral("400 days"), "365 days");
            QTest::newRow(qPrintable(dialog + QStringLiteral(": 0 is taken as 1 and told")))
                << dialog << QStringLiteral("0") << 1 << limited.arg(QStringLiteral("0 days"), "1 day");
            QTest::newRow(qPrintable(dialog + QStringLiteral(": 45 is taken without a word")))
                << dialog << QStringLiteral("45") << 45 << QString();
            QTest::newRow(qPrintable(dialog + QStringLiteral(": an emptied field keeps its value and tells")))
                << dialog << QString() << 30
                << QStringLiteral("\"\" is not a value this field can take. Nothing was changed.");
        }
    }

    void typedDaysAreTakenOrTold()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(int, taken);
        QFETCH(QString, told);
        std::unique_ptr<QDialog> shown;
        QSpinBox* field = nullptr;
        TestSupport::FakeApplication* application = nullptr;
        if (dialog == QLatin1String("preferences"))
        {
            auto* preferences = new PreferencesDialog(&m_fixture->application, nullptr);
            shown.reset(preferences);
            preferences->SetWebUpdateMode(WebUpdateNamespace::WebUpdateModeEveryNDays);
            preferences->SetWebUpdateDaysBetweenSearch(30);
            field = Child<QSpinBox>(preferences, "spnbxDaysBetweenWebSearch");
            preferences->GetTabWidget()->setCurrentWidget(Child<QWidget>(preferences, "tabWebSearch"));
            application = &m_fixture->application;
        }
        else
        {
            auto* start = new WebUpdateNamespace::WebUpdateStartDialog(nullptr);
            shown.reset(start);
            start->setWebUpdateMode(WebUpdateNamespace::WebUpdateModeEveryNDays);
            start->setDays(30);
            field = Child<QSpinBox>(start, "spinBoxDays");
            // The start dialog tells through the application whose settings
            // are in force: the newest fake, the project's.
            application = &m_fixture->application;
        }
        QVERIFY(field);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        application->m_messageBoxes.clear();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->value(), taken);
        QCOMPARE(application->m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
        application->m_messageBoxes.clear();
    }

    // The start dialog as the update checker presets and reads it.
    void startDialogPresets_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("daysEnabled");
        QTest::addColumn<QString>("daysToolTip");
        QTest::addColumn<int>("read");
        QTest::newRow("not chosen: every 30 days")
            << -1 << 30 << "radioButtonDays" << true << "Automatically check for updates every 30 days." << 2;
        QTest::newRow("1 day keeps the first wording")
            << 2 << 1 << "radioButtonDays" << true << "Automatically search for updates every 1 days" << 2;
        QTest::newRow("never") << 0 << 30 << "radioButtonNever" << false
                               << "Automatically check for updates every 30 days." << 0;
        QTest::newRow("at every start") << 1 << 7 << "radioButtonEverytime" << false
                                        << "Automatically check for updates every 7 days." << 1;
    }

    void startDialogPresets()
    {
        QFETCH(int, mode);
        QFETCH(int, days);
        QFETCH(QString, checked);
        QFETCH(bool, daysEnabled);
        QFETCH(QString, daysToolTip);
        QFETCH(int, read);
        WebUpdateNamespace::WebUpdateStartDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Privacy and network information"));
        dialog.setWebUpdateMode(WebUpdateNamespace::WebUpdateMode(mode));
        dialog.setDays(days);
        QVERIFY(dialog.findChild<QRadioButton*>(checked)->isChecked());
        auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("spinBoxDays"));
        QCOMPARE(spin->isEnabled(), daysEnabled);
        QCOMPARE(spin->value(), days);
        QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("radioButtonDays"))->toolTip(), daysToolTip);
        QCOMPARE(int(dialog.webUpdateMode()), read);
        QCOMPARE(dialog.days(), days);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // "every" enables the day count again; OK only closes.
        dialog.findChild<QRadioButton*>(QStringLiteral("radioButtonDays"))->click();
        QVERIFY(spin->isEnabled());
        QCOMPARE(int(dialog.webUpdateMode()), 2);
        dialog.findChild<QPushButton*>(QStringLiteral("pushButtonOk"))->click();
        QVERIFY(!dialog.isVisible());
    }

    // Each dialog by day and by night, for review (TREVALO_REVIEW_PICTURES).
    void dialogsInBothLooks_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* look : {"day", "night"})
            for (const char* dialog : {"preferences", "project-settings", "system-information", "start", "agreement"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(dialog), QLatin1String(look))))
                    << QStringLiteral("%1-%2").arg(QLatin1String(dialog), QLatin1String(look));
    }

    void dialogsInBothLooks()
    {
        QFETCH(QString, name);
        const bool day = name.endsWith(QLatin1String("-day"));
        m_toolkit.m_application.m_preferences.SetDayMode(day);
        qApp->setPalette(ApplicationStyle::Palette(day));
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        QTemporaryDir folder;
        const QString html = WriteFile(folder, QStringLiteral("EULA.htm"),
            "<h3>Licence</h3><p>Read <a href=\"https://example.org\">the terms</a> before you agree.</p>");
        std::unique_ptr<QDialog> dialog;
        QList<int> tabs{0};
        if (name.startsWith(QLatin1String("preferences")))
            dialog = std::make_unique<PreferencesDialog>(&m_fixture->application, nullptr);
        else if (name.startsWith(QLatin1String("project-settings")))
        {
            dialog = std::make_unique<Trevalo::ProjectSettingsDialog>(&m_fixture->application, nullptr);
            tabs = {0, 1, 2, 3, 4, 5};
        }
        else if (name.startsWith(QLatin1String("system-information")))
            dialog = std::make_unique<SystemInfoDialog>(&m_fixture->application, nullptr, nullptr);
        else if (name.startsWith(QLatin1String("start")))
        {
            auto* start = new WebUpdateNamespace::WebUpdateStartDialog(nullptr);
            start->setWebUpdateMode(WebUpdateNamespace::WebUpdateModeUndefined);
            start->setDays(30);
            dialog.reset(start);
        }
        else
            dialog = std::make_unique<AgreementDialog>(AgreementDialog::LicenseTexts(), html, QString(), nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* tabWidget = dialog->findChild<QTabWidget*>();
        for (const int tab : tabs)
        {
            if (tabWidget)
                tabWidget->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const QImage image = dialog->grab().toImage();
            QVERIFY(!image.isNull());
            const QString file =
                tabs.size() > 1 ? QStringLiteral("%1-%2.png").arg(name).arg(tab) : name + QStringLiteral(".png");
            QVERIFY(image.save(TestSupport::ReviewPicture(file, QStringLiteral("appdialogs"))));
        }
        dialog->reject();
        qApp->setStyleSheet(QString());
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        m_toolkit.m_application.m_messageBoxes.clear();
    }

    void systemReportIsSavedAsLatin1()
    {
        SystemInfoDialog dialog(&m_fixture->application, nullptr, nullptr);
        QVERIFY(dialog.GetSystemInfo().contains(QStringLiteral("Qt version currently used for execution:")));
        QCOMPARE(dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText(), dialog.GetSystemInfo());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.txt"));
        QString reason;
        QVERIFY(SystemInfoDialog::WriteReport(QStringLiteral("Z\u00fcrich \u2192 Bern\n"), path, &reason));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Z\xfcrich ? Bern\n"));
        QVERIFY(!SystemInfoDialog::WriteReport(
            QStringLiteral("x"), folder.filePath(QStringLiteral("no/report.txt")), &reason));
        QVERIFY(!reason.isEmpty());
    }

    void systemReportCloses()
    {
        SystemInfoDialog dialog(&m_fixture->application, nullptr, nullptr);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void printPreviewAsksForItsPages()
    {
        QPrinter printer(QPrinter::HighResolution);
        PrintPreviewDialog dialog(&printer, nullptr, Qt::WindowFlags());
        // This platform has no style of that name: the application's stays.
        QCOMPARE(dialog.style(), QApplication::style());
        QList<QPrinter*> asked;
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&asked](QPrinter* pages) { asked << pages; });
        dialog.setGeometry(100, 100, 800, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), &printer);
        dialog.reject();
    }

    void venueDatabaseConnectsOnlyByItsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("connected");
        QTest::newRow("JSONREST") << QStringLiteral("JSONREST") << true;
        QTest::newRow("another type") << QStringLiteral("SOAP") << false;
        QTest::newRow("the type in small letters") << QStringLiteral("jsonrest") << false;
        QTest::newRow("no type") << QString() << false;
    }

    void venueDatabaseConnectsOnlyByItsType()
    {
        QFETCH(QString, type);
        QFETCH(bool, connected);
        kelvon::Ui::VenueDatabase::VenueDbDialog dialog(nullptr);
        QCOMPARE(dialog.ConnectVdb(type), connected);
        QCOMPARE(dialog.GetVdbConnectionInfo(),
            connected ? QStringLiteral("JsonRest connection ") : QStringLiteral("no connection specified"));
        QVERIFY(dialog.GetCentralWidget());
    }

    void venueDatabaseWindowOnlyHidesOnClose()
    {
        QWidget owner;
        auto* dialog = new kelvon::Ui::VenueDatabase::VenueDbDialog(&owner);
        QVERIFY(dialog->ConnectVdb(QStringLiteral("JSONREST")));
        QSignalSpy help(dialog, &kelvon::Ui::VenueDatabase::VenueDbDialog::HelpRequested);
        QSignalSpy dayNight(dialog, &kelvon::Ui::VenueDatabase::VenueDbDialog::DayModeChangeRequested);
        dialog->Open(QGuiApplication::primaryScreen());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!dialog->isModal());
        dialog->findChild<QPushButton*>(QStringLiteral("pbHelp"))->click();
        QTest::keyClick(dialog, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(help.count(), 1);
        QCOMPARE(dayNight.count(), 1);
        QPointer<QDialog> alive(dialog);
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QVERIFY(alive);
        dialog->Open(nullptr);
        QVERIFY(dialog->isVisible());
    }
};

QTEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"

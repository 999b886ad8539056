#include "Application/UI/SystemInfoDialog.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/WebUpdate.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "HostProbe/HostProbe/HostProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextEdit>

namespace
{
constexpr int DialogWidth = 450;
constexpr int DialogHeight = 600;

QString UpdateModeText(WebUpdateNamespace::WebUpdateMode mode, int days)
{
    switch (mode)
    {
    case WebUpdateNamespace::WebUpdateModeUndefined:
        return QStringLiteral("not defined");
    case WebUpdateNamespace::WebUpdateModeNever:
        return QStringLiteral("never");
    case WebUpdateNamespace::WebUpdateModeAtProgramStart:
        return QStringLiteral("always");
    case WebUpdateNamespace::WebUpdateModeEveryNDays:
        return QStringLiteral("every %1 days").arg(days);
    }
    return QStringLiteral("unknown");
}

// The machine's model as the firmware names it; the system's name where
// it does not.
QString HardwareModel()
{
    QFile model(QStringLiteral("/sys/class/dmi/id/product_name"));
    constexpr qint64 MaximumModelLength = 128;
    const QString name =
        model.open(QIODevice::ReadOnly) ? QString::fromLatin1(model.read(MaximumModelLength)).trimmed() : QString();
    return name.isEmpty() ? QSysInfo::productType() : name;
}
} // namespace

SystemInfoDialog::SystemInfoDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent),
      m_app(application)
{
    setupUi();
    retranslateUi();
    m_systemInfo = CollectSystemInfo();
    textEdit->setPlainText(m_systemInfo);
    QMetaObject::connectSlotsByName(this);
}

void SystemInfoDialog::setupUi()
{
    gridLayout = new QGridLayout;
    textEdit = new QTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    gridLayout->addWidget(textEdit, 0, 0);
    setContentLayout(gridLayout);
    saveButton = new QPushButton;
    saveButton->setObjectName(QStringLiteral("saveButton"));
    closeButton = new QPushButton;
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Action roles: the dialog's own slots decide what a click does.
    addButton(saveButton, QDialogButtonBox::ActionRole);
    addButton(closeButton, QDialogButtonBox::ActionRole);
    closeButton->setDefault(true);
}

void SystemInfoDialog::retranslateUi()
{
    setWindowTitle(tr("System information"));
    setDialogTitle(tr("System information"));
    saveButton->setText(tr("Save..."));
    closeButton->setText(tr("Close"));
}

QString SystemInfoDialog::CollectSystemInfo() const
{
    // With the OpenGL part; the report masks the secrets of the environment.
    QString info = kelvon::SystemInfo::allInfos(false);
    info += QStringLiteral("### Platform ###\n");
    info += QStringLiteral("Platform text:     %1\n").arg(kelvon::SystemInfo::platformName());
    const auto* application = dynamic_cast<const Application*>(m_app);
    if (const WebUpdateNamespace::WebUpdate* update = application ? application->GetWebUpdate() : nullptr)
    {
        const int days = update->daysBetweenWebSearch();
        info += QStringLiteral("### WebUpdate info ###\n");
        info += QStringLiteral("Update file URL:   %1\n")
                    .arg(QSettings().value(QStringLiteral("WebUpdate/IndexUrl")).toString());
        info += QStringLiteral("Update mode:       %1 = %2\n")
                    .arg(int(update->webUpdateMode()))
                    .arg(UpdateModeText(update->webUpdateMode(), days));
        info += QStringLiteral("daysBetweenSearch: %1\n").arg(days);
    }
    return info;
}

QString SystemInfoDialog::GetSystemInfo() const
{
    return m_systemInfo;
}

bool SystemInfoDialog::WriteReport(const QString& report, const QString& path, QString* reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(report.toLatin1()) < 0 || !file.commit())
    {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

void SystemInfoDialog::on_closeButton_clicked()
{
    accept();
}

void SystemInfoDialog::on_saveButton_clicked()
{
    if (!m_app)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("SystemInfo"));
    const QString folder =
        settings
            .value(QStringLiteral("SaveDirectory"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .toString();
    const QString proposal = folder + QStringLiteral("/SysInfo_%1.txt").arg(HardwareModel());
    const QString path = m_app->GetSaveFileName(tr("Save system information"), proposal, tr("Text files (*.txt)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!WriteReport(m_systemInfo, path, &reason))
    {
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Warning"),
            tr("Failed to save the system information to '%1'.\n\n%2").arg(QDir::toNativeSeparators(path), reason),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        return;
    }
    settings.setValue(QStringLiteral("SaveDirectory"), QFileInfo(path).absolutePath());
}

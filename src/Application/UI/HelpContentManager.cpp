#include "Application/UI/HelpContentManager.h"

#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationMessageBox.h"
#include "Common/Controller/ApplicationExtended_Interface.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace
{
QPointer<HelpContentManager>& Instance()
{
    static QPointer<HelpContentManager> instance;
    return instance;
}
} // namespace

HelpContentManager::HelpContentManager(ApplicationExtended_Interface* application, QObject* parent)
    : QObject(parent), m_application(application)
{
    Instance() = this;
}

HelpContentManager::~HelpContentManager() = default;

HelpContentManager* HelpContentManager::getInstance()
{
    return Instance();
}

QString HelpContentManager::CollectionFileName()
{
    return QStringLiteral("Trevalo_manual_en-EN.qhc");
}

QString HelpContentManager::DefaultPage()
{
    return ContentBaseUrl() + QStringLiteral("/kvHelpViewer.htm");
}

QString HelpContentManager::ContentBaseUrl()
{
    return QStringLiteral("qthelp://com.kelvon.software.trevalo.en-EN/kelvondocs");
}

QString HelpContentManager::DocumentsFolder()
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cdUp();
    if (folder.exists(QStringLiteral("Docs")))
        folder.cd(QStringLiteral("Docs"));
    return folder.absolutePath();
}

void HelpContentManager::Configure(const QString& documentsFolder)
{
    setFilePath(documentsFolder + QLatin1Char('/') + CollectionFileName());
    setDefaultPage(DefaultPage());
    setHelpContentBaseURL(ContentBaseUrl());
}

QString HelpContentManager::applicationColorMode() const
{
    const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    const bool dayMode = preferences && preferences->IsDayMode();
    return QStringLiteral("-colorMode:") + (dayMode ? QStringLiteral("day") : QStringLiteral("night"));
}

QString HelpContentManager::locateHelpViewer() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helpViewer");
}

void HelpContentManager::showError(const QString& message)
{
    (void)ApplicationMessageBox::messageBox(kvDialogs::TrevaloMessageBox::Warning, nullptr, tr("Help viewer"),
        tr("Error starting Help viewer.\n") + message, kvDialogs::TrevaloMessageBox::Ok,
        kvDialogs::TrevaloMessageBox::Ok); // an acknowledgement only
}

/*
 * Supplies what the help base class asks for, namely the viewer's path, its colour argument and
 * the error box, and remembers the newest manager for getInstance.
 */
#include "Application/UI/HelpContentManager.h"

#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationMessageBox.h"
#include "Common/Controller/ApplicationExtended_Interface.h"

#include <QCoreApplication>
#include <QPointer>

namespace
{
// A QPointer turns null by itself when its object is destroyed, so the destructor has nothing to
// reset and getInstance never returns a dangling pointer.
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

QString HelpContentManager::applicationColorMode() const
{
    // Without an application or its preferences the result is "-colorMode:night"; only preferences
    // that report day mode give "-colorMode:day".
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

#include "Application/UI/ApplicationStyle.h"

#include "Application/Controller/ApplicationInstance.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>

static void InitToolkitResources()
{
    Q_INIT_RESOURCE(toolkit);
    Q_INIT_RESOURCE(stylesheets);
}

void ApplicationStyle::InitResources()
{
    InitToolkitResources();
}

QString ApplicationStyle::StyleSheet(bool dayMode)
{
    const QString folder = dayMode ? QStringLiteral(":/kelvon/stylesheets/day/Resources/stylesheets/day")
                                   : QStringLiteral(":/kelvon/stylesheets/night/Resources/stylesheets/night");
    QString sheet;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sheet += QString::fromUtf8(file.readAll());
    }
    return sheet;
}

void ApplicationStyle::applyStyleSheet()
{
    InitResources();
    qApp->setStyleSheet(StyleSheet(ApplicationInstance::IsDayMode()));
}

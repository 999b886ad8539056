#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{
constexpr int WindowWidth = 900;
constexpr int WindowHeight = 600;
const char* const KnownConnectionType = "JSONREST";
} // namespace

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
VenueDbDialog::VenueDbDialog(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    resize(WindowWidth, WindowHeight);
    new QVBoxLayout(this);
}

bool VenueDbDialog::ConnectVdb(const QString& connectionType)
{
    if (connectionType != QLatin1String(KnownConnectionType))
        return false;
    m_connectionType = connectionType;
    if (m_content)
        return true;
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("venueDatabaseContent"));
    auto* layout = new QVBoxLayout(m_content);
    auto* title = new QLabel(tr("Venue Database"), m_content);
    title->setProperty("customStyle", QStringLiteral("labelKelvonTitle"));
    m_status =
        new QLabel(tr("No venue server is configured for this installation, so no venues can be listed."), m_content);
    m_status->setObjectName(QStringLiteral("venueDatabaseStatus"));
    m_status->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    auto* dayNight = new QPushButton(tr("Day/night mode"), m_content);
    dayNight->setObjectName(QStringLiteral("venueDatabaseDayNight"));
    auto* help = new QPushButton(tr("Help"), m_content);
    help->setObjectName(QStringLiteral("venueDatabaseHelp"));
    buttons->addStretch(1);
    buttons->addWidget(dayNight);
    buttons->addWidget(help);
    layout->addWidget(title);
    layout->addWidget(m_status);
    layout->addStretch(1);
    layout->addLayout(buttons);
    this->layout()->addWidget(m_content);
    connect(dayNight, &QPushButton::clicked, this, &VenueDbDialog::DayModeChangeRequested);
    connect(help, &QPushButton::clicked, this, &VenueDbDialog::HelpRequested);
    SetDayMode(m_dayMode);
    return true;
}

void VenueDbDialog::Open(QScreen* screen)
{
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
    {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(frame);
    }
    show();
    raise();
    activateWindow();
}

void VenueDbDialog::SetDayMode(bool dayMode)
{
    if (!m_content)
        return;
    m_dayMode = dayMode;
    m_content->setStyleSheet(dayMode ? QStringLiteral("background-color: rgb(236, 236, 236); color: rgb(30, 30, 30);")
                                     : QStringLiteral("background-color: rgb(40, 40, 40); color: rgb(225, 225, 225);"));
}

QWidget* VenueDbDialog::GetContentWidget() const
{
    return m_content;
}

bool VenueDbDialog::IsDayMode() const
{
    return m_dayMode;
}

void VenueDbDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

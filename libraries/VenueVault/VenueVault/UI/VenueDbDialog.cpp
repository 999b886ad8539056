/*
 * Hosts the central widget in a modeless window and owns the connector that widget queries. A
 * connector arrives through ConnectVdb, is lent to the central widget, and is withdrawn from it
 * before being deleted. Open fits the window to a screen, shows it and only then signals the
 * central widget. Signals coming back are either passed on to the application or hide the window,
 * so its connector and contents outlast a close.
 */
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"
#include "VenueVault/VenueVault/UI/VenueDbCentralWidget.h"
#include "VenueVault/VenueVault/UI/VenueDetailsWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
namespace
{
// Compared exactly and with case, so "jsonrest" is refused.
const char* const KnownConnectionType = "JSONREST";
} // namespace

VenueDbDialog::VenueDbDialog(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setProperty("customStyle", QStringLiteral("dialogKelvonDefault"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Must exist before ConnectSignals, which connects it.
    m_helpShortcut = new QShortcut(QKeySequence::HelpContents, this, nullptr, nullptr, Qt::WindowShortcut);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignHCenter);
    layout->setContentsMargins(1, 1, 1, 1);
    m_centralWidget = new VenueDbCentralWidget(this);
    m_centralWidget->setObjectName(QStringLiteral("venueDbCentralWidget"));
    ConnectSignals();
    layout->addWidget(m_centralWidget);
}

VenueDbDialog::~VenueDbDialog()
{
    // The central widget is a child and dies only in the base destructor, so it can still be told
    // to drop the connector here.
    DisconnectVdb();
}

bool VenueDbDialog::ConnectVdb(QString connectionType)
{
    DisconnectVdb();
    if (connectionType != QLatin1String(KnownConnectionType))
    {
        m_connectionInfo = QStringLiteral("no connection specified");
        return false;
    }
    // The overload takes ownership of the new connector; its own DisconnectVdb call then finds
    // nothing left to do.
    return ConnectVdb(new Data::VenueDatabase::ConnectorJsonRest(nullptr));
}

bool VenueDbDialog::ConnectVdb(Data::VenueDatabase::Connector_Interface* connector)
{
    DisconnectVdb();
    if (!connector)
        return false;
    m_connector = connector;
    m_connectionInfo = QStringLiteral("JsonRest connection ");
    return m_centralWidget && m_centralWidget->SetConnector(m_connector);
}

void VenueDbDialog::DisconnectVdb()
{
    if (!m_connector)
        return;
    // The central widget must not ask a deleted connector.
    if (m_centralWidget)
        m_centralWidget->DropConnector();
    delete m_connector;
    m_connector = nullptr;
}

QString VenueDbDialog::GetVdbConnectionInfo() const
{
    return m_connectionInfo;
}

VenueDbCentralWidget* VenueDbDialog::CreateCentralWidget(QWidget* parent)
{
    m_centralWidget = new VenueDbCentralWidget(parent);
    ConnectSignals();
    return m_centralWidget;
}

VenueDbCentralWidget* VenueDbDialog::GetCentralWidget() const
{
    return m_centralWidget;
}

void VenueDbDialog::ConnectSignals()
{
    connect(m_centralWidget, &VenueDbCentralWidget::ImportVenueFromTempFileRequest, this,
        &VenueDbDialog::ImportVenueFromTempFileRequest, Qt::UniqueConnection);
    connect(m_centralWidget, &VenueDbCentralWidget::CloseWindowRequested, this, &VenueDbDialog::OnCloseWindowRequested,
        Qt::UniqueConnection);
    connect(m_centralWidget, &VenueDbCentralWidget::HelpRequested, this, &VenueDbDialog::OnHelpRequested,
        Qt::UniqueConnection);
    // CreateCentralWidget runs this method again with the same shortcut; without UniqueConnection
    // one key press would then ask for help twice.
    connect(m_helpShortcut, &QShortcut::activated, this, &VenueDbDialog::OnHelpRequested, Qt::UniqueConnection);
}

void VenueDbDialog::Open(QScreen* screen)
{
    // Leaves the minimized or maximized state first, so that the geometry set below applies to a
    // normal window.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
    {
        // Before the window system has added a frame the difference is zero, and isEmpty is also
        // true when just one side is zero; the style's title bar height then stands in.
        QSize frame = frameGeometry().size() - geometry().size();
        if (frame.isEmpty())
            frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        setGeometry(FittedGeometry(screen->availableGeometry(), frame, minimumSizeHint()));
    }
    else
    {
        resize(WindowWidth, WindowHeight);
    }
    show();
    raise();
    showNormal();
    activateWindow();
    emit m_centralWidget->WindowOpened();
}

// Free part 1366 x 700 at (0, 0), frame 0 x 30, small least size: the height is cut to 670 and the
// width stays 1062. Centring gives (152, 15), and the top moves down to 30 to leave room for the
// title bar, so the window ends at the lower edge. A least size larger than the free part wins
// over it.
QRect VenueDbDialog::FittedGeometry(const QRect& available, const QSize& frame, const QSize& least)
{
    // The window with its frame within the screen's free part (a screen
    // of 1 366 x 700 had the Close button below its edge), centred there.
    const QSize size = QSize(WindowWidth, WindowHeight).boundedTo(available.size() - frame).expandedTo(least);
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
    placed.moveTop(std::max(available.top() + frame.height(), placed.top()));
    return placed;
}

void VenueDbDialog::SetDayMode(bool dayMode)
{
    if (m_centralWidget)
        m_centralWidget->SetDayMode(dayMode);
}

void VenueDbDialog::SetVenueLoaded(bool loaded)
{
    if (m_centralWidget && m_centralWidget->GetDetailsWidget())
        m_centralWidget->GetDetailsWidget()->SetVenueLoaded(loaded);
}

void VenueDbDialog::OnCloseWindowRequested()
{
    hide();
}

void VenueDbDialog::OnHelpRequested()
{
    emit HelpRequested();
}

void VenueDbDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_B && (event->modifiers() & Qt::ControlModifier))
    {
        emit DayModeChangeRequested();
        return;
    }
    // QDialog still handles the other keys, such as Escape, which rejects the dialog and so hides
    // it.
    QDialog::keyPressEvent(event);
}

void VenueDbDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from closing the window itself; hiding is all that happens.
    event->ignore();
    hide();
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

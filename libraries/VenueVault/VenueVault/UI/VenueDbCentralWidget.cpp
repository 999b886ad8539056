/*
 * Turns the filter fields into a query to the connector, shows the venues found in a table through
 * a sorting proxy, and on a selection fetches that venue's pictures and project files for the
 * details pane. Each server call runs between SetBusyState(true) and SetBusyState(false), which
 * nest by a counter and hold user input back to the Cancel button. Events still run during a wait,
 * so m_connector can be dropped meanwhile and is tested again after a call. Search and selection
 * each leave a notice, and ShowStatus joins the two in the footer.
 */
#include "VenueVault/VenueVault/UI/VenueDbCentralWidget.h"

#include "ui_VenueDbCentralWidget.h"

#include "VenueVault/VenueVault/Controller/Connector_Interface.h"
#include "VenueVault/VenueVault/UI/VenueDetailsWidget.h"
#include "VenueVault/VenueVault/UI/StyledBackground.h"
#include "kvCore/ShownText.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPointer>
#include <QSet>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
using Data::VenueDatabase::Connector_Interface;
using Data::VenueDatabase::JxFile;
using Data::VenueDatabase::Picture;
using Data::VenueDatabase::QueryItems;
using Data::VenueDatabase::Venue;

namespace
{
// The first entry of the country box; PerformQuery compares the box's text with it, and a match
// means no country filter.
const char* const NoCountry = "--";

// While a server call waits, lets user input reach one widget only (the
// Cancel button), so that nothing else in the program acts on a state the
// call is about to change. A modal window that opens during the wait (a
// message box of a timer or of another answer) is the exception: it runs
// its own loop above the wait's, which cannot return before it closes, and
// Qt keeps the rest of the program from input while it is open.
class WaitInputGate : public QObject
{
public:
    explicit WaitInputGate(QWidget* open) : m_open(open), m_modalBefore(QApplication::activeModalWidget())
    {
        // On the application object the filter sees an event before its receiver does, whichever
        // window that lies in, so the gate must live exactly as long as the wait.
        qApp->installEventFilter(this);
    }
    ~WaitInputGate() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window passes its input on to the widget under the pointer or
        // with the focus, which this filter sees again.
        if (watched->isWindowType())
            return false;
        // Only input is listed: paint, timer and other events pass, so the window still redraws
        // during the wait.
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
            // True swallows the event. A click on Cancel gives false and goes through, one on the
            // table gives true, and one in a message box opened during the wait gives false.
            return watched != m_open && !InModalWindowOfTheWait(watched);
        default:
            return false;
        }
    }

private:
    // Whether watched lies in a modal window that opened during the wait,
    // or in a popup of one (a combo box's list).
    bool InModalWindowOfTheWait(QObject* watched) const
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal window counts only if it is new since the wait began and is not the window
        // holding the Cancel button. The isWidgetType test also makes the cast below valid.
        if (!modal || modal == m_modalBefore || modal == m_open->window() || !watched->isWidgetType())
            return false;
        // Climbs from window to parent window, because a popup is a window of its own: a combo
        // box's list does not match at first, but the message box it belongs to does at the next
        // step.
        for (QWidget* window = static_cast<QWidget*>(watched)->window(); window;
             window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        {
            if (window == modal)
                return true;
        }
        return false;
    }

    QWidget* m_open;
    // A modal window open when the wait began (the one the venue window
    // may lie in) stays behind the gate.
    QPointer<QWidget> m_modalBefore;
};
} // namespace

VenueDbCentralWidget::VenueSortFilterProxyModel::~VenueSortFilterProxyModel() = default;

bool VenueDbCentralWidget::VenueSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Compares the displayed values of the source model, so the order follows what the user reads
    // in the table.
    const QVariant leftValue = sourceModel()->data(left, Qt::DisplayRole);
    const QVariant rightValue = sourceModel()->data(right, Qt::DisplayRole);
    // The latest edit counts as the smallest: an ascending sort lists the
    // most recent venues first.
    if (leftValue.type() == QVariant::DateTime)
        return rightValue.toDateTime() < leftValue.toDateTime();
    // Text is compared by the user's locale rather than by character code.
    return QString::localeAwareCompare(leftValue.toString(), rightValue.toString()) < 0;
}

VenueDbCentralWidget::VenueDbCentralWidget(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<::Ui::VenueDbCentralWidget>())
{
    // The order matters: setupUi creates the widgets that the next two calls fill and connect.
    SetupUi();
    PopulateUi();
    ConnectSignals();
}

// Defined here, where the generated ui header completes the type that m_ui deletes.
VenueDbCentralWidget::~VenueDbCentralWidget() = default;

void VenueDbCentralWidget::SetupUi()
{
    m_ui->setupUi(this);
    // Label indexes 1 to 4 are the table's columns too: ResizeColumns sizes each of them from the
    // same label and its field.
    m_ui->lbComplexName->setText(Venue::GetLabelAt(1, /*minimized=*/false) + QLatin1Char(':'));
    m_ui->lbVenueRoomName->setText(Venue::GetLabelAt(2, /*minimized=*/false) + QLatin1Char(':'));
    m_ui->lbCity->setText(Venue::GetLabelAt(3, /*minimized=*/true) + QLatin1Char(':'));
    m_ui->lbCountry->setText(Venue::GetLabelAt(4, /*minimized=*/true) + QLatin1Char(':'));
    m_ui->tvVenues->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ui->venueDetails->hide();
    m_ui->pbCancel->hide();
}

// Fills the country box from the built-in list until a search supplies the countries that really
// occur. It appends, so a caller refilling the box clears it first.
void VenueDbCentralWidget::PopulateUi()
{
    m_ui->cbCountry->addItem(QLatin1String(NoCountry));
    m_ui->cbCountry->addItems(m_countries.GetCountryList());
    m_ui->cbCountry->setCurrentIndex(0);
}

void VenueDbCentralWidget::ConnectSignals()
{
    connect(m_ui->pbSearch, &QPushButton::clicked, this, &VenueDbCentralWidget::OnQueryButtonClicked);
    connect(m_ui->pbReset, &QPushButton::clicked, this, &VenueDbCentralWidget::OnResetFilterButtonClicked);
    connect(m_ui->venueDetails, &VenueDetailsWidget::ImportVenueFromTempFileRequest, this,
        &VenueDbCentralWidget::ImportVenueFromTempFileRequest);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &VenueDbCentralWidget::OnCloseButtonClicked);
    connect(m_ui->pbHelp, &QPushButton::clicked, this, &VenueDbCentralWidget::OnHelpButtonClicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &VenueDbCentralWidget::OnCancelButtonClicked);
    // Queued, so that the search, which may wait for the server, starts only after the code that
    // emitted WindowOpened has returned to the event loop.
    connect(
        this, &VenueDbCentralWidget::WindowOpened, this, &VenueDbCentralWidget::OnWindowOpened, Qt::QueuedConnection);
}

bool VenueDbCentralWidget::SetConnector(Connector_Interface* connector)
{
    // A null connector is refused and the one set before stays; DropConnector is the way to take
    // it away.
    if (!connector)
        return false;
    m_connector = connector;
    ShowStatus();
    return true;
}

void VenueDbCentralWidget::DropConnector()
{
    // May happen while a server call waits: the callers find null once the call returns and stop
    // using the connector.
    m_connector = nullptr;
}

void VenueDbCentralWidget::ShowStatus()
{
    // Without a connector this branch is taken too, so the code below it can use m_connector
    // without a test.
    if (!m_connector || m_connector->HasServer())
    {
        QStringList notices;
        if (!m_searchNotice.isEmpty())
            notices.append(m_searchNotice);
        if (!m_selectionNotice.isEmpty())
            notices.append(m_selectionNotice);
        // A notice may quote the server's reason.
        m_ui->lbStatus->setText(ShownText::Note(notices.join(QLatin1Char(' '))));
        return;
    }
    m_ui->lbStatus->setText(tr("%1 No venues can be listed: the venue server's address is the setting "
                               "\"VenueDatabase/ServerUrl\".")
                                .arg(ShownText::Note(m_connector->ServerProblem())));
}

void VenueDbCentralWidget::SetDayMode(bool dayMode)
{
    if (m_ui->venueDetails)
        m_ui->venueDetails->SetDayMode(dayMode);
}

void VenueDbCentralWidget::SetRetryQuestion(RetryQuestion question)
{
    // The function replaces AskRetry's message box; its true means that the search is tried again.
    m_retryQuestion = std::move(question);
}

VenueDetailsWidget* VenueDbCentralWidget::GetDetailsWidget() const
{
    return m_ui->venueDetails;
}

QAbstractItemModel* VenueDbCentralWidget::GetResultModel()
{
    // The source model, not the proxy: its rows are in the order of the search result, not in the
    // sorted order of the table.
    return &m_model;
}

bool VenueDbCentralWidget::IsBusy() const
{
    return m_busyDepth > 0;
}

void VenueDbCentralWidget::OnQueryButtonClicked()
{
    PerformQuery();
}

void VenueDbCentralWidget::OnWindowOpened()
{
    // Set even if no search follows now, so that the next successful one refreshes the country
    // list. A result already shown is kept when the window opens again.
    m_countriesStale = true;
    if (!m_searchSucceeded)
        PerformQuery();
}

void VenueDbCentralWidget::OnResetFilterButtonClicked()
{
    m_ui->leComplexName->clear();
    m_ui->leVenueRoomName->clear();
    m_ui->leCity->clear();
    // PopulateUi appends, so the old entries go first. The search below then has no filter, and
    // its own result supplies the countries without a second request.
    m_ui->cbCountry->clear();
    PopulateUi();
    m_countriesStale = true;
    PerformQuery();
}

void VenueDbCentralWidget::OnCloseButtonClicked()
{
    emit CloseWindowRequested();
}

void VenueDbCentralWidget::OnHelpButtonClicked()
{
    emit HelpRequested();
}

void VenueDbCentralWidget::OnCancelButtonClicked()
{
    // The gate lets this click through during a wait. The flag tells OnTableSelectionChanged to
    // skip its second request; PerformQuery goes by the FindCancelled result instead.
    m_cancelled = true;
    if (m_connector)
        m_connector->CancelWait();
}

void VenueDbCentralWidget::PerformQuery()
{
    if (!m_connector || !m_connector->HasServer())
        return;
    // Kept for a cancel, which restores it. After a failed search the flag stays false, so the
    // next opening of the window searches again.
    const bool succeededBefore = m_searchSucceeded;
    m_searchSucceeded = false;
    // An empty field adds no filter; with no filter at all the query asks for every venue.
    QueryItems filters;
    if (!m_ui->leComplexName->text().isEmpty())
        filters.append({QStringLiteral("title"), m_ui->leComplexName->text()});
    if (!m_ui->leVenueRoomName->text().isEmpty())
        filters.append({QStringLiteral("venue_room_name"), m_ui->leVenueRoomName->text()});
    if (!m_ui->leCity->text().isEmpty())
        filters.append({QStringLiteral("address.locality"), m_ui->leCity->text()});
    if (m_ui->cbCountry->currentText() != QLatin1String(NoCountry))
        filters.append(
            {QStringLiteral("address.country_code"), m_countries.GetCountryCode(m_ui->cbCountry->currentText())});

    QVector<Venue> venues;
    // What of the list found was left out, for the footer.
    QString notice;
    // Each pass is one attempt. Success or a declined retry leaves the loop for the table update
    // below, while a cancel returns and leaves the table alone.
    for (;;)
    {
        SetBusyState(true);
        int result =
            m_connector ? m_connector->FindVenueEntries(filters, venues) : int(Connector_Interface::FindNoDocument);
        // Read before the country request below, which may replace the connector's last problem.
        // After a success this text is the notice for the footer.
        const QString found = m_connector ? m_connector->LastProblem() : QString();
        QString problem = found;
        if (result == Connector_Interface::FindSucceeded && m_countriesStale)
        {
            // A search without filters lists all venues: their countries
            // are the list's, without asking again.
            result = UpdateCountryComboBox(filters.isEmpty() ? &venues : nullptr);
            if (result != Connector_Interface::FindSucceeded && m_connector)
                problem = m_connector->LastProblem();
        }
        // Ends the busy state before a retry question, so that each pass opens and closes it once.
        SetBusyState(false);
        if (result == Connector_Interface::FindCancelled)
        {
            // The user ended the wait: the window stays as it was, with the
            // venues of the search before.
            m_searchSucceeded = succeededBefore;
            ShowStatus();
            return;
        }
        if (result == Connector_Interface::FindSucceeded)
        {
            m_searchSucceeded = true;
            notice = found;
            break;
        }
        // The question runs its own event loop, in which the connector may be dropped, hence the
        // test after it. Declining asks for the window to be closed, and the table then takes
        // whatever venues holds.
        if (AskRetry(result, problem) && m_connector)
            continue;
        emit CloseWindowRequested();
        break;
    }

    // Disconnected first, so that replacing the data does not start server calls for a selection
    // that is going away. Before the first search the view has no selection model yet.
    if (QItemSelectionModel* selection = m_ui->tvVenues->selectionModel())
        disconnect(
            selection, &QItemSelectionModel::selectionChanged, this, &VenueDbCentralWidget::OnTableSelectionChanged);
    m_model.SetVenueData(venues);
    m_proxy.setSourceModel(&m_model);
    m_ui->tvVenues->setModel(&m_proxy);
    m_ui->tvVenues->horizontalHeader()->setStretchLastSection(true);
    // Connected only after setModel, which on the first search gives the view its selection model.
    connect(m_ui->tvVenues->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VenueDbCentralWidget::OnTableSelectionChanged, Qt::UniqueConnection);
    // Needs the header's sections, which exist only once the model is set.
    ResizeColumns();
    m_ui->venueDetails->ResetUi();
    m_ui->venueDetails->hide();
    m_searchNotice = notice;
    m_selectionNotice.clear();
    // SetBusyState(false) has already written the footer, but with the notices of the search
    // before.
    ShowStatus();
}

bool VenueDbCentralWidget::AskRetry(int result, const QString& problem)
{
    // A server that answered, but not with a list (an error status, an
    // answer too large), was reached: the connection is not to blame.
    const bool answered = result == Connector_Interface::FindNoDocument;
    QString text = answered ? tr("The venue server answered, but its answer cannot be used.")
                            : tr("Unable to connect to server. \nPlease check your internet connection.");
    if (!problem.isEmpty())
        text += QStringLiteral("\n\n") + ShownText::Note(problem);

    // Returns true to try again. A question that was set replaces the box and receives the same
    // text.
    if (m_retryQuestion)
        return m_retryQuestion(this, text);
    QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Retry | QMessageBox::Close, this);
    box.setDefaultButton(QMessageBox::Retry);
    // The problem may quote the server: it is text, never markup.
    box.setTextFormat(Qt::PlainText);
    // Anything but Retry, including closing the box, ends the attempts.
    return box.exec() == QMessageBox::Retry;
}

// Rebuilds the country box from the venues given, or from an unfiltered request of its own when
// all is null. It returns the connector's result, so a failed or cancelled request here counts as
// that of the whole search.
int VenueDbCentralWidget::UpdateCountryComboBox(const QVector<Venue>* all)
{
    if (!m_connector)
        return Connector_Interface::FindNoDocument;
    QVector<Venue> fetched;
    if (!all)
    {
        SetBusyState(true);
        const int result = m_connector->FindVenueEntries({}, fetched);
        SetBusyState(false);
        if (result != Connector_Interface::FindSucceeded)
            return result;
        // Points to the local list, which lives until this method returns.
        all = &fetched;
    }
    // A set: a search may list hundreds of thousands of venues in some
    // two hundred countries.
    QSet<QString> seen;
    for (const Venue& venue : *all)
        seen.insert(venue.GetCountry());
    QStringList countries(seen.begin(), seen.end());
    std::sort(countries.begin(), countries.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // The user's choice survives the refill if the new list still has it; otherwise the box stays
    // on its first entry, NoCountry.
    const QString current = m_ui->cbCountry->currentText();
    m_ui->cbCountry->clear();
    m_ui->cbCountry->addItem(QLatin1String(NoCountry));
    m_ui->cbCountry->addItems(countries);
    const int found = m_ui->cbCountry->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_ui->cbCountry->setCurrentIndex(found);
    // Cleared only here: after a failed or cancelled request the next successful search tries
    // again.
    m_countriesStale = false;
    return Connector_Interface::FindSucceeded;
}

// Begin and end calls must pair up; only the outermost pair acts. A search takes the depth from 0
// to 1, its country request to 2 and back to 1, and the end of the search to 0, so the gate and
// "Loading..." stay throughout.
void VenueDbCentralWidget::SetBusyState(bool busy)
{
    if (busy)
    {
        if (m_busyDepth++ > 0)
            return;
        // Reset at the outermost begin only, so that a cancel stays known until the whole
        // operation ends.
        m_cancelled = false;
        setCursor(Qt::WaitCursor);
        m_ui->lbStatus->setText(tr("Loading..."));
        m_ui->venueDetails->setEnabled(false);
        m_ui->pbCancel->show();
        // Child widgets take over the wait cursor set above; the one button that works gets the
        // arrow.
        m_ui->pbCancel->setCursor(Qt::ArrowCursor);
        // The gate stands before the connector lets input in, and on the way out the connector
        // stops first. The other order would let a click reach the rest of the program.
        m_inputGate = std::make_unique<WaitInputGate>(m_ui->pbCancel);
        if (m_connector)
            m_connector->SetUserInputDuringWait(true);
        // Paints at once: the server call that follows would otherwise begin before "Loading..."
        // is drawn.
        m_ui->lbStatus->repaint();
        return;
    }
    // An end without a begin is ignored, so the depth cannot fall below zero.
    if (m_busyDepth == 0 || --m_busyDepth > 0)
        return;
    if (m_connector)
        m_connector->SetUserInputDuringWait(false);
    m_inputGate.reset();
    m_ui->pbCancel->hide();
    setCursor(Qt::ArrowCursor);
    m_ui->lbStatus->clear();
    m_ui->venueDetails->setEnabled(true);
    ShowStatus();
}

void VenueDbCentralWidget::OnTableSelectionChanged()
{
    // Every return below has to end this state, or the window would stay gated.
    SetBusyState(true);
    QItemSelectionModel* selection = m_ui->tvVenues->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    m_selectionNotice.clear();
    if (selected.isEmpty() || !selected.first().isValid() || !m_connector)
    {
        m_ui->venueDetails->ResetUi();
        m_ui->venueDetails->hide();
        SetBusyState(false);
        return;
    }
    Venue venue;
    // The view's index belongs to the sorted proxy: its row 0 may be row 7 of m_model, so it is
    // mapped back first.
    m_model.GetSingleVenueData(m_proxy.mapToSource(selected.first()), &venue);
    QStringList problems;
    QVector<Picture> pictures = m_connector->GetPictureEntries(venue.GetId());
    // The problem is read right after its own request, before the next one can replace it.
    if (m_connector && !m_connector->LastProblem().isEmpty())
        problems.append(tr("Pictures: %1").arg(m_connector->LastProblem()));
    QVector<JxFile> files;
    // A cancel leaves the whole selection, not only its pictures.
    if (m_connector && !m_cancelled)
    {
        files = m_connector->GetJXFileEntries(venue.GetId());
        if (m_connector && !m_connector->LastProblem().isEmpty())
            problems.append(tr("Project files: %1").arg(m_connector->LastProblem()));
    }
    // Stored before the busy state ends, because SetBusyState(false) shows it through ShowStatus.
    m_selectionNotice = problems.join(QLatin1Char(' '));
    // The three pointers are to locals and hold for this call only.
    m_ui->venueDetails->UpdateUi(&venue, &pictures, &files);
    m_ui->venueDetails->show();
    m_ui->venueDetails->SetCollapsed(false);
    SetBusyState(false);
}

void VenueDbCentralWidget::ResizeColumns()
{
    QHeaderView* header = m_ui->tvVenues->horizontalHeader();
    // Before the first search there is no model, and a resize event ends here.
    if (!m_ui->tvVenues->model() || header->count() < Venue::Size(/*minimized=*/true))
        return;
    header->hideSection(0);
    // Each column is as wide as its filter's label and field plus a gap, to line up with them: a
    // label of 80 and a field of 120 pixels give 80 + 120 + 22 = 222.
    m_ui->tvVenues->setColumnWidth(1, m_ui->lbComplexName->width() + m_ui->leComplexName->width() + 22);
    m_ui->tvVenues->setColumnWidth(2, m_ui->lbVenueRoomName->width() + m_ui->leVenueRoomName->width() + 12);
    m_ui->tvVenues->setColumnWidth(3, m_ui->lbCity->width() + m_ui->leCity->width() + 12);
    m_ui->tvVenues->setColumnWidth(4, m_ui->lbCountry->width() + m_ui->cbCountry->width() + 8);
    m_ui->tvVenues->setColumnWidth(5, m_ui->pbSearch->width() + m_ui->pbReset->width());
}

void VenueDbCentralWidget::paintEvent(QPaintEvent* event)
{
    PaintStyledBackground(this);
    QWidget::paintEvent(event);
}

void VenueDbCentralWidget::resizeEvent(QResizeEvent* event)
{
    // The filter fields may have changed width with the window, and the columns follow them.
    ResizeColumns();
    QWidget::resizeEvent(event);
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

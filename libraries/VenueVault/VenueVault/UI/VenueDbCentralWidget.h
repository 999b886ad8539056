#pragma once

#include "VenueVault/VenueVault/Controller/CountryCodeTranslator.h"
#include "VenueVault/VenueVault/Controller/VenueTableModel.h"
#include "VenueVault/VenueVault/Data/Venue.h"

#include <QSortFilterProxyModel>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui
{
class VenueDbCentralWidget;
}

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
class Connector_Interface;
}
} // namespace Data

namespace Ui
{
namespace VenueDatabase
{
class VenueDetailsWidget;

// The venue database window's content: the search row, the venues found,
// the selected venue's details and the footer. Every server call waits
// in place; meanwhile only the footer's Cancel acts.
class VenueDbCentralWidget : public QWidget
{
    Q_OBJECT

public:
    // Orders the venues: texts by the user's collation, the edit date with
    // the latest first.
    class VenueSortFilterProxyModel : public QSortFilterProxyModel
    {
    public:
        using QSortFilterProxyModel::QSortFilterProxyModel;
        ~VenueSortFilterProxyModel() override;

    protected:
        bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    };

    // Asks whether to try a failed search again with the text of the
    // error box, which says why it failed; true for Retry.
    using RetryQuestion = std::function<bool(QWidget* parent, const QString& text)>;

    explicit VenueDbCentralWidget(QWidget* parent);
    ~VenueDbCentralWidget() override;

    // Null is refused. The widget does not own the connector.
    bool SetConnector(Data::VenueDatabase::Connector_Interface* connector);
    // Forgets the connector (the window is about to delete it).
    void DropConnector();
    void SetDayMode(bool dayMode);
    // Replaces the error box of a failed search (tests answer it so).
    void SetRetryQuestion(RetryQuestion question);

    VenueDetailsWidget* GetDetailsWidget() const;
    QAbstractItemModel* GetResultModel();
    bool IsBusy() const;

signals:
    void ImportVenueFromTempFileRequest(QString pathToFile);
    void CloseWindowRequested();
    void WindowOpened();
    void HelpRequested();

protected slots:
    void OnQueryButtonClicked();
    void OnWindowOpened();
    void OnResetFilterButtonClicked();
    void OnCloseButtonClicked();
    void OnHelpButtonClicked();
    void OnTableSelectionChanged();
    void OnCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void PopulateUi();
    void ConnectSignals();
    void PerformQuery();
    void SetBusyState(bool busy);
    // From the venues given, when they are all the server's, else from a
    // search for all; a failed or cancelled one leaves the list as it was.
    int UpdateCountryComboBox(const QVector<Data::VenueDatabase::Venue>* all = nullptr);
    // result: the failed search's code of Connector_Interface.
    bool AskRetry(int result, const QString& problem);
    void ResizeColumns();
    // The footer's line: why nothing can be listed, or what of the last
    // answers was left out.
    void ShowStatus();

    bool m_searchSucceeded = false;
    // The country list is built once per opening of the window, and after
    // Reset, by the next search that succeeds.
    bool m_countriesStale = true;
    QString m_searchNotice;
    QString m_selectionNotice;
    std::unique_ptr<::Ui::VenueDbCentralWidget> m_ui;
    VenueSortFilterProxyModel m_proxy;
    VenueTableModel m_model;
    Data::VenueDatabase::Connector_Interface* m_connector = nullptr;
    Data::VenueDatabase::CountryCodeTranslator m_countries;
    RetryQuestion m_retryQuestion;
    std::unique_ptr<QObject> m_inputGate;
    int m_busyDepth = 0;
    // Cancel was pressed during the current busy state.
    bool m_cancelled = false;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

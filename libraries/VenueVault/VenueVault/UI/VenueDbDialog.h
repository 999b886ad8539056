#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QScreen;
class QShortcut;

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
class VenueDbCentralWidget;

// The window of the venue database: venues to search, look at and hand to
// the application as a project file. Modeless; closing it only hides it,
// so the main window keeps one for the whole run.
class VenueDbDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int WindowWidth = 1062;
    static constexpr int WindowHeight = 768;
    // Where Open places the window in the screen's free part, with the
    // frame the window system adds around it (a title bar's height above),
    // at least the least size its layout takes.
    static QRect FittedGeometry(const QRect& available, const QSize& frame, const QSize& least);

    explicit VenueDbDialog(QWidget* parent);
    ~VenueDbDialog() override;

    // True for "JSONREST", which connects the venue server of the settings;
    // every other type is unknown and gives false.
    bool ConnectVdb(QString connectionType);
    // As ConnectVdb("JSONREST") with a connector of the caller's, which the
    // window then owns (tests use a fake one).
    bool ConnectVdb(Data::VenueDatabase::Connector_Interface* connector);
    void DisconnectVdb();
    QString GetVdbConnectionInfo() const;
    VenueDbCentralWidget* CreateCentralWidget(QWidget* parent);
    // Shows the window at 1062 x 768, centred in the screen's available
    // area (the primary screen for null), and starts the first search.
    void Open(QScreen* screen);
    // Day (true) or night.
    void SetDayMode(bool dayMode);
    // Enables or disables the import of project files.
    void SetVenueLoaded(bool loaded);

    VenueDbCentralWidget* GetCentralWidget() const;

signals:
    // Ctrl+B (with any further modifiers).
    void DayModeChangeRequested();
    // A venue's project file was written to the temporary file at the path;
    // it is removed once the emission returns.
    void ImportVenueFromTempFileRequest(QString pathToFile);
    void HelpRequested();

protected slots:
    void OnCloseWindowRequested();
    void OnHelpRequested();

protected:
    void ConnectSignals();
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Data::VenueDatabase::Connector_Interface* m_connector = nullptr;
    QString m_connectionInfo;
    VenueDbCentralWidget* m_centralWidget = nullptr;
    QShortcut* m_helpShortcut = nullptr;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QScreen;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
// The window of the venue database: venues to browse and download into
// the project. Modeless; closing it only hides it, so the main window
// keeps one for the whole run.
class VenueDbDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VenueDbDialog(QWidget* parent);

    // The connector to the venue server: true for "JSONREST", which builds
    // the window's content; every other type is unknown and gives false.
    bool ConnectVdb(const QString& connectionType);
    // Shows, raises and activates the window on the screen (centred in
    // its available area); the current screen for null.
    void Open(QScreen* screen);
    // Day (true) or night colours; nothing while the window has no content.
    void SetDayMode(bool dayMode);

    QWidget* GetContentWidget() const;
    bool IsDayMode() const;

signals:
    // The user asked to switch between day and night mode.
    void DayModeChangeRequested();
    // A venue's project file was downloaded to the temporary file at path.
    void ImportVenueFromTempFileRequest(QString path);
    void HelpRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_content = nullptr;
    QLabel* m_status = nullptr;
    QString m_connectionType;
    bool m_dayMode = false;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

#pragma once

#include "VenueVault/VenueVault/Data/JxFile.h"
#include "VenueVault/VenueVault/Data/Picture.h"
#include "VenueVault/VenueVault/Data/Venue.h"

#include <QVector>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTextEdit;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
class JxFileOpener;
class PictureSlider;

// The selected venue, read-only: its names and dates, pictures, project
// files and the general, loading-dock and rigging details. The fold icon
// of its header folds it to that header.
class VenueDetailsWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelHeight = 516;
    static constexpr int FieldCount = 13;

    explicit VenueDetailsWidget(QWidget* parent);

    // A null venue only clears the panel.
    void UpdateUi(Data::VenueDatabase::Venue* venue, QVector<Data::VenueDatabase::Picture>* pictures,
        QVector<Data::VenueDatabase::JxFile>* files);
    void ResetUi() const;
    void SetCollapsed(bool collapsed);
    bool IsCollapsed() const;
    void SetDayMode(bool dayMode);
    // Enables or disables the project-file row.
    void SetVenueLoaded(bool loaded);

    // The editor of the venue's full label index.
    QWidget* GetFieldEditor(int index) const;
    // The text it shows.
    QString GetFieldText(int index) const;
    PictureSlider* GetPictureSlider() const;
    JxFileOpener* GetJxFileOpener() const;
    // The resource path of the fold icon shown.
    QString GetCollapseIconPath() const;
    QWidget* GetFoldIcon() const;
    QWidget* GetHeaderRow() const;

signals:
    void ImportVenueFromTempFileRequest(QString pathToFile);

protected:
    void SetupUi();
    void SetupTopUi(QBoxLayout* layout);
    void SetupBottomUi(QBoxLayout* layout);
    void SetupTooltips();
    void UpdateCollapseIcon();
    void SetupReadonlyLineEditWithLabel(QBoxLayout* layout, int index, QLineEdit** edit, bool visible);
    void SetupReadonlyTextEditWithLabel(QBoxLayout* layout, int index, QTextEdit** edit, bool visible, int height);
    void ConnectSignals();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* Field(int index) const;

    QLineEdit* m_id = nullptr;
    QLineEdit* m_complexName = nullptr;
    QLineEdit* m_venueRoomName = nullptr;
    QTextEdit* m_generalComment = nullptr;
    QTextEdit* m_address = nullptr;
    QTextEdit* m_locationComment = nullptr;
    QLineEdit* m_loadDockAddress = nullptr;
    QTextEdit* m_loadDockComment = nullptr;
    QLineEdit* m_clearingOfHouseGrid = nullptr;
    QTextEdit* m_riggingComment = nullptr;
    QLineEdit* m_uploadDate = nullptr;
    QLineEdit* m_editor = nullptr;
    QLineEdit* m_editDate = nullptr;
    QLabel* m_foldIcon = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_header = nullptr;
    bool m_collapsed = false;
    bool m_dayMode = false;
    PictureSlider* m_slider = nullptr;
    JxFileOpener* m_opener = nullptr;
    QString m_iconPath;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

#pragma once

#include "VenueVault/VenueVault/Data/JxFile.h"

#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
// The row in which the user picks one of a venue's project files and
// hands it to the application, as a temporary file that lives for the
// import only.
class JxFileOpener : public QWidget
{
    Q_OBJECT

public:
    // Tells the user why a file is not imported.
    using Notice = std::function<void(QWidget* parent, const QString& text)>;

    explicit JxFileOpener(QWidget* parent);
    ~JxFileOpener() override;

    // Replaces the warning box (tests answer it so).
    void SetNotice(Notice notice);

    // Copies the files and selects the first.
    void UpdateUi(QVector<Data::VenueDatabase::JxFile>* files);
    // Disables the button and empties the list shown; the files stay.
    void ResetUi() const;

    QString GetVersionText() const;

signals:
    // The absolute path of a complete temporary copy of the chosen file.
    // The receiver reads it before the emission returns: the file is
    // removed afterwards.
    void ImportVenueFromTempFileRequest(QString pathToFile);

protected slots:
    void OnJxFileButtonClicked();
    void OnJxFileComboBoxCurrentIndexChanged();

protected:
    void ConnectSignals();
    void paintEvent(QPaintEvent* event) override;

private:
    void Tell(const QString& text);

    QPushButton* m_importButton = nullptr;
    QComboBox* m_files = nullptr;
    QLabel* m_version = nullptr;
    QVector<Data::VenueDatabase::JxFile> m_fileList;
    std::unique_ptr<Data::VenueDatabase::JxFile> m_selection;
    Notice m_notice;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

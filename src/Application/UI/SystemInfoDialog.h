#pragma once

#include "Utility/UI/Dialog.h"

#include <QString>

class ApplicationExtended_Interface;
class QGridLayout;
class QPushButton;
class QTextEdit;

// The support report: the program, Qt, the operating system, the screens
// and the update settings, as plain text the user can save and hand to
// the maker's support.
class SystemInfoDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    SystemInfoDialog(ApplicationExtended_Interface* application, QWidget* parent);

    QString GetSystemInfo() const;
    // The report as it is written to a file: Latin-1, characters outside
    // it as "?"; false with the reason when the file cannot be written.
    static bool WriteReport(const QString& report, const QString& path, QString* reason);

private slots:
    void on_closeButton_clicked();
    void on_saveButton_clicked();

private:
    void setupUi();
    void retranslateUi();
    QString CollectSystemInfo() const;

    ApplicationExtended_Interface* m_app = nullptr;
    QString m_systemInfo;
    QGridLayout* gridLayout = nullptr;
    QTextEdit* textEdit = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* saveButton = nullptr;
};

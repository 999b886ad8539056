#pragma once

#include "Utility/UI/Dialog.h"

class ApplicationExtended_Interface;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;

// Asks before the amplifiers and network devices of the selected sources
// are configured: with the start IDs the user entered (Yes), with start
// IDs assigned automatically (No), or not at all (Cancel, also on Escape).
class ConfigureAmplifiersDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    ConfigureAmplifiersDialog(ApplicationExtended_Interface* application, QWidget* parent);

    // QMessageBox's Yes, No or Cancel.
    int exec() override;
    int GetResult() const { return m_result; }
    static QString HelpPage();

private slots:
    void OnButtonClicked(QAbstractButton* button);

private:
    void setupConfigureAmplifiersDialog();
    void retranslateConfigureAmplifiersDialog();

    ApplicationExtended_Interface* m_application = nullptr;
    int m_result;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    QGridLayout* m_layout = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_yes = nullptr;
};

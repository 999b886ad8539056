#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The application-modal window of a long operation: a status text, a bar
// and an "Ok" button. The work runs in the GUI thread between the calls,
// so every update is painted at once and pending events are processed.
class AppProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AppProgressDialog(QWidget* parent);

    // Shown from the next SetProgressInformation on.
    void SetStatusText(const QString& text);
    // The bar keeps its 0 to 100 range: the bounds only decide whether a
    // value is taken. Reaching the maximum without the Ok button closes
    // the dialog.
    void SetProgressInformation(int minimum, int maximum, int value, bool visible, bool okVisible, bool okEnabled);

public slots:
    void OnOkButtonClicked();

private:
    void SetupUi();
    void Update();

    QProgressBar* m_progressBar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    bool m_visible = false;
    bool m_shown = false;
    bool m_okVisible = false;
    bool m_okEnabled = false;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    QString m_statusText;
};

#pragma once

#include "Utility/UI/Dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace WebUpdateNamespace
{
// A status line, a progress bar and a cancel button, for the download of
// an update. setValue at the maximum or above accepts the dialog; while
// the maximum is unknown (setMaximum with a negative value) the bar is
// busy and no value accepts it: the caller accepts it when the work is
// done.
class ProgressDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    enum ProgressDialogMode : int
    {
        // The caller shows or runs the dialog; onProgressUpdate does nothing.
        ProgressDialogModeCaller = 0,
        // Modal and shown at construction; onProgressUpdate updates it.
        ProgressDialogModeSelf = 1
    };

    ProgressDialog(ProgressDialogMode mode, const QString& title, QWidget* parent);
    ProgressDialog(ProgressDialogMode mode, const QString& title, const QString& cancelButtonText, int minimum,
        int maximum, QWidget* parent);

    void setupUi(int minimum, int maximum);
    void retranslateUi();
    void setStatusText(const QString& text);
    void setCancelButtonText(const QString& text);
    void setCancelButtonEnabled(bool enabled);
    void setMinimum(int minimum);
    // A negative maximum (an unknown size) makes the bar busy.
    void setMaximum(int maximum);
    void setValue(int value);
    int value() const;
    int minimum() const;
    int maximum() const;
    bool isBusy() const { return m_busy; }
    QString cancelButtonText() const;
    bool cancelButtonIsEnabled() const;
    ProgressDialogMode dialogMode() const { return m_mode; }
    bool wasCanceled() const { return m_wasCanceled; }
    void reset();
    void cancel();

signals:
    void canceled();

public slots:
    void onProgressUpdate(const QString& msg, int percent);
    int exec() override;

private slots:
    void OnCancelClicked(bool checked);

private:
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_status = nullptr;
    bool m_wasCanceled = false;
    bool m_busy = false;
    ProgressDialogMode m_mode = ProgressDialogModeCaller;
};
} // namespace WebUpdateNamespace

#pragma once

#include "Application/Controller/WebUpdate.h"
#include "Utility/UI/Dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace WebUpdateNamespace
{
// Asked once, on the first start of a release build: whether and how often
// the program may look for a new version on the internet. It stores
// nothing; the update checker presets it and reads the choice back however
// it was closed.
class WebUpdateStartDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    explicit WebUpdateStartDialog(QWidget* parent);
    ~WebUpdateStartDialog() override;

    void setDefaultText();
    // At program start (1) and never (0) disable the day count; any other
    // mode checks "every" N days.
    void setWebUpdateMode(WebUpdateMode mode);
    void setDays(int days);
    // Never (0), every N days (2), otherwise at program start (1).
    WebUpdateMode webUpdateMode() const;
    int days() const;

private slots:
    void OnCheckedRadioChanged();
    void OnDaysChanged(int days);

private:
    QLabel* m_text = nullptr;
    QLabel* m_caption = nullptr;
    QRadioButton* m_days = nullptr;
    QSpinBox* m_dayCount = nullptr;
    QRadioButton* m_everyStart = nullptr;
    QRadioButton* m_never = nullptr;
    QPushButton* m_ok = nullptr;
};
} // namespace WebUpdateNamespace

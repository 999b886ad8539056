#pragma once

#include <QIcon>
#include <QWidget>

class PushButtonTrevalo;

// A cell editor holding one button. Space and Select reach the button
// while the editor has the focus.
class PushButtonEditor : public QWidget
{
    Q_OBJECT

public:
    // The text is set only when not empty, the sizes only when not 0 x 0;
    // without a style class a flat button gets "buttonKelvonFlat", others
    // "buttonKelvonDefaultNoText".
    PushButtonEditor(const QIcon& dayIcon, const QIcon& nightIcon, bool checkable, bool flat, QWidget* parent,
        const QString& text, const QSize& minimumSize, const QSize& maximumSize, const QString& styleClass,
        Qt::Alignment alignment);

    void SetChecked(bool checked);
    bool IsChecked() const;
    void SetText(const QString& text);
    void SetCustomStyle(const QString& styleClass);
    PushButtonTrevalo* GetButton() const;

signals:
    void Clicked(bool checked);

protected:
    bool event(QEvent* event) override;
    PushButtonTrevalo* m_button = nullptr;
};

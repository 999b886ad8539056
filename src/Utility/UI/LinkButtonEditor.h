/*
 * Declares the widget that pairs a checkable button with a caption and signals when the user
 * clicks it.
 */
#pragma once

#include <QIcon>
#include <QWidget>

class PushButtonTrevalo;
class QLabel;

// A link toggle with a caption beside it.
class LinkButtonEditor : public QWidget
{
    Q_OBJECT

public:
    LinkButtonEditor(const QIcon& dayIcon, const QIcon& nightIcon, bool hideCaption, QWidget* parent);

    bool IsChecked() const;
    void SetChecked(bool checked);
    QString GetText() const;
    void SetText(const QString& text);
    // Hides QWidget's setEnabled, which is not virtual: a call through a QWidget pointer runs only
    // the base version.
    void setEnabled(bool enabled);
    PushButtonTrevalo* GetButton() const;
    QLabel* GetCaption() const;

signals:
    void ButtonClicked();

private:
    PushButtonTrevalo* m_button = nullptr;
    QLabel* m_caption = nullptr;
};

#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace kvDialogs
{
// The styled dialog's own title bar; dragging it moves the dialog (the
// bar's grandparent: the bar sits on the dialog's main frame).
class DialogTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit DialogTitleBar(QWidget* parent);

    QString dialogTitle() const;
    void setDialogTitle(const QString& title);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setupDialogTitleBar();

    QHBoxLayout* m_layout = nullptr;
    QLabel* m_titleLabel = nullptr;
    // In the parent's coordinates.
    QPoint m_pressPosition;
};
} // namespace kvDialogs

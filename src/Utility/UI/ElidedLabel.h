#pragma once

#include <QLabel>

// A label of plain text that shows its first line, cut with "…" to the
// width it has, the whole text in its tooltip, shown as it is. It asks for
// the line's width up to a count of the font's average characters, so that
// a toolbar or a layout that sizes by hints never moves it and what
// follows out of view for a long text, and narrows to a few characters
// where the room is short.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(int widthInCharacters, QWidget* parent = nullptr);

    // The whole text; text() is what shows.
    void SetWholeText(const QString& text);
    QString GetWholeText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString FirstLine() const;
    // The label's width beside its text (its frame, margins and the style
    // sheet's padding).
    int WidthBesideText() const;
    // The width a text takes where the label draws it.
    int TextWidth(const QString& text) const;
    void Elide();

    int m_widthInCharacters = 0;
    QString m_whole;
};

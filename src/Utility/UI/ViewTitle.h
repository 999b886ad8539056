#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPrinter;
class QVBoxLayout;

// The heading of a main-window page: the page's name in the title style
// over a line that says what the page holds. A page starts with it, so it
// is never blank while its content is still being built.
class ViewTitle : public QWidget
{
    Q_OBJECT

public:
    ViewTitle(const QString& title, const QString& description, QWidget* parent);

    QString GetTitle() const;
    QString GetDescription() const;

    // Gives the page the view style and a vertical layout that starts with
    // its heading; the page's content goes below it into the layout
    // returned.
    static QVBoxLayout* SetUpPage(QWidget* page, const QString& title, const QString& description);
    // The heading of a page as its printout starts: the title and the
    // description at the top of the printer's first page.
    static void PrintHeading(QPrinter* printer, const QString& title, const QString& description);

private:
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
};

#pragma once

#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QFontMetricsF;
class QPainter;
class QPrinter;
class QProgressDialog;
class QRectF;
class QWidget;

class ProjectSettings;
class Project_Interface;

// What the printouts share. Positions are device pixels of the painter's
// device; W is the printable width.
namespace Printout
{
// The line every printout starts with: the program and its version, then
// "Project: ", "Date: " and "Author: ", each caption bold and its value
// regular, one after the other.
struct HeaderLine
{
    double left = 0.0;
    double top = 0.0;
    double height = 0.0;
    double pageWidth = 0.0;
    // Before each caption and between a caption and its value.
    double captionGap = 0.0;
    double valueGap = 0.0;
    QFont regular;
    QFont bold;
    QString program; // ProgramName()
    QString project;
    QString date;
    QString author;
};

// The program as every printout's header names it: "Trevalo" and the
// version the program runs as ("Trevalo 10.14.1").
QString ProgramName();

// A header line of the program's name and the project's name, date and
// author (none without a project); the caller lays it out.
HeaderLine HeaderOf(const Project_Interface* project, const QString& program);

// The header line most page printouts share: a row 3 % of the page high
// at its top, starting at `left`.
HeaderLine PageHeader(const Project_Interface* project, const QString& program, double left, double pageWidth,
    double pageHeight, const QFont& regular, const QFont& bold);

// The widest a project's name and an author's name stand, as parts of W.
constexpr double ProjectNameWidth = 0.25;
constexpr double AuthorWidth = 0.12;

// The text whole where it fits the width, else cut at its right end with
// an ellipsis to that width; measured as the device draws it.
QString Fitted(const QFontMetricsF& metrics, const QString& text, double width);

// Draws the text into the box in the painter's font, top left, wrapped
// between words at the box's width (inside a word only where one word is
// wider than the box). What does not fit above the box's bottom is left
// out, and the last line drawn then ends, after a whole word, in an
// ellipsis, so that the paper shows the text was cut. Returns whether the
// whole text was drawn.
bool DrawWrappedText(QPainter& painter, const QRectF& box, const QString& text);

// Draws the line, never cut at a box; returns the right edge of the last
// text drawn.
double DrawHeader(QPainter& painter, const HeaderLine& line);

// The progress of a printout's pages, with its Cancel, for a job of
// PagesWithProgress pages or more (a shorter one shows none): between two
// pages the window shows the pages printed and answers, so a job of many
// pages holds it no longer than a page. A page of several large parts (its
// diagrams) counts each part as a step of the job, with a turn before it.
class PageProgress
{
public:
    static constexpr int PagesWithProgress = 3;
    // Window-modal over parent; pages is the job's count, its parts
    // drawn with NextPart among them.
    PageProgress(QWidget* parent, const QString& text, int pages);
    ~PageProgress();
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;
    // Before the page after done pages: shows them and lets the event loop
    // run once; false once the user cancelled, and from then on.
    bool Next(int done);
    // Ends the page drawn and starts the next one after the window's turn
    // (Next, the pages counted here); false, with no page started, once
    // the user cancelled. The printout then stops drawing, so that its
    // file holds the pages printed before.
    bool NewPage(QPrinter* printer);
    // Before a further part of the page being drawn: the window's turn, as
    // NewPage gives it, on the same page; false once the user cancelled,
    // and the printout then stops drawing.
    bool NextPart();
    bool Cancelled() const { return m_cancelled; }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_done = 1;
    bool m_cancelled = false;
};

// NewPage of the progress; without one (a printout drawn outside a
// job's progress) the next page at once.
bool NewPage(PageProgress* progress, QPrinter* printer);
// NextPart of the progress; without one, true at once.
bool NextPart(PageProgress* progress);

// The program's logo at the top right of a page: one picture for every page
// and printout, which a PDF holds once. In the form the painter's engine
// keeps (straight alpha for a PDF, premultiplied for a preview's or a
// screen's): Qt converts a picture of another form in slices on its
// global pool and waits for them, so a pool busy with other work would
// hold the page.
const QImage& Logo(const QPainter& painter);

// The project's temperature in the unit in force (ToolkitSettings); a
// project that never chose a unit shows the default one, else Celsius.
QString TemperatureText(const ProjectSettings& settings, int precision);
} // namespace Printout

/*
 * Lets the user edit a design's include file and its macro lines, each a file name with
 * parameters. The constructor builds one row per possible macro line, fills the first
 * IncludeLineCount rows from the sections, and records the parameter text each filled row showed.
 * The Edit buttons and checkMore both turn a name into its stored form, look for it in the design
 * folder and refuse it when it is missing. writeMore packs the named rows into the first macro
 * lines and updates the MAX count and the presence flag. OpenIncludesEditor runs the dialog
 * modally on a copy of the session's sections.
 */
#include "IncludesEditor.h"

#include "editors/SectionEditorTables.h"
#include "mapview/session/DesignSession.h"
#include "model/PropertyRows.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// Handed to EditorDialog when the dialog is built.
constexpr int kIncludesHelp = 320;
// Lines shown at once; the others are reached by scrolling.
constexpr int kVisibleLines = 12;
// Typing limit of each macro name field.
constexpr int kNameLimit = 40;

// The parameters of a macro line as one text: its cells from c2 up to the
// first empty one, separated by a blank.
QString parametersOf(const PropertyTable &line)
{
    // Reading stops at the first empty cell. For example, cells "A", " B ", "", "C" give "A B",
    // and "C" is never reached.
    QStringList parts;
    for (int c = 2; c <= MacroLineLastColumn; ++c) {
        const QString text = line.text(1, c);
        if (text.isEmpty())
            break;
        parts << text.trimmed();
    }
    // A blank-only cell is not empty, so it does not stop the loop, but it trims to nothing and is
    // dropped here.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString IncludesEditor::captionFor(bool french)
{
    return french ? Utf8("Inclure") : Utf8("Torvex includes");
}

QString IncludesEditor::storedName(const QString &typed)
{
    return IncludeStoredName(typed);
}

QString IncludesEditor::missingText(const QString &name, const QString &folder)
{
    return IncludeMissingText(name, folder);
}

IncludesEditor::IncludesEditor(const DialogServices &services, EditCopy working, const SectionContext &context,
                               Commit commit, QWidget *parent)
    : EditorDialog(services, kIncludesHelp, std::move(working), std::move(commit), parent), m_context(context)
{
    const bool fr = french();
    setWindowTitle(captionFor(fr));
    // The fields are loaded from the working copy held by EditorDialog, not from the session
    // document.
    const SectionsState &sections = copy().sections();
    const QString editCaption = Utf8("Edit");

    auto *layout = new QVBoxLayout(this);

    // The include file.
    auto *fileBox = new QGroupBox(fr ? Utf8("Fichier Torvex") : Utf8("Torvex file"), this);
    auto *fileGrid = new QGridLayout(fileBox);
    m_include = new QLineEdit(fileBox);
    m_include->setObjectName(QStringLiteral("Oavi"));
    m_include->setMinimumWidth(m_include->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    auto *editInclude = new QPushButton(editCaption, fileBox);
    editInclude->setObjectName(QStringLiteral("CmdEditOavi"));
    editInclude->setAutoDefault(false);
    connect(editInclude, &QPushButton::clicked, this, [this] { editFile(m_include); });
    auto *note = new QLabel(Utf8("Include and Macro files MUST be in the same directory as the Veldrin .VDN file."),
                            fileBox);
    note->setWordWrap(true);
    fileGrid->addWidget(m_include, 0, 0);
    fileGrid->addWidget(editInclude, 0, 1);
    fileGrid->addWidget(note, 1, 0, 1, 2);
    fileGrid->setColumnStretch(0, 1);
    layout->addWidget(fileBox);

    // The macro lines, every one of them, scrolled.
    auto *macroBox = new QGroupBox(fr ? Utf8("Macros Torvex") : Utf8("Torvex macros"), this);
    auto *macroLayout = new QVBoxLayout(macroBox);
    auto *scroll = new QScrollArea(macroBox);
    scroll->setObjectName(QStringLiteral("MacroLines"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lines = new QWidget(scroll);
    auto *grid = new QGridLayout(lines);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(3);
    // Every row up to MaxMacroLines is built, so lines can be added. Only the first `count` rows
    // get stored values.
    const int count = IncludeLineCount(sections);
    for (int i = 0; i < MaxMacroLines; ++i) {
        auto *number = new QLabel(QString::number(i + 1), lines);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *name = new QLineEdit(lines);
        name->setObjectName(QStringLiteral("Visuel%1").arg(i));
        SetTypingLimit(name, kNameLimit);
        name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('x'))));
        auto *parameters = new QLineEdit(lines);
        parameters->setObjectName(QStringLiteral("VisuelParm%1").arg(i));
        auto *edit = new QPushButton(editCaption, lines);
        edit->setObjectName(QStringLiteral("cmdEditVisuel%1").arg(i));
        edit->setAutoDefault(false);
        // The lambda captures this row's own name field, so each Edit button opens the file named
        // on its row.
        connect(edit, &QPushButton::clicked, this, [this, name] { editFile(name); });
        grid->addWidget(number, i, 0);
        grid->addWidget(name, i, 1);
        grid->addWidget(edit, i, 2);
        grid->addWidget(parameters, i, 3);
        m_names[size_t(i)] = name;
        m_parameters[size_t(i)] = parameters;
        if (i < count) {
            const PropertyTable &line = sections.macroLines[size_t(i)];
            LoadText(name, line.text(1, 1));
            // Kept so writeMore can tell whether the user changed this row's parameters.
            m_parametersShown[size_t(i)] = parametersOf(line);
            LoadText(parameters, m_parametersShown[size_t(i)]);
        }
        watchText(name);
        watchText(parameters);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    // writeMore trusts m_parametersShown only for rows below this count.
    m_loadedCount = count;
    scroll->setWidget(lines);
    // One row's height is the name field's hint plus the spacing. With a 24-pixel hint: (24 + 3) ×
    // 12 + 6 = 330 pixels, enough for twelve rows.
    const int lineHeight = m_names[0]->sizeHint().height() + grid->verticalSpacing();
    scroll->setMinimumHeight(lineHeight * kVisibleLines + 6);
    // Horizontal scrolling is off, so the area must fit the whole grid plus the vertical scroll
    // bar.
    scroll->setMinimumWidth(lines->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 6);
    macroLayout->addWidget(scroll);
    layout->addWidget(macroBox, 1);

    layout->addWidget(makeButtons());
    bindTable(IncludeFields());
}

bool IncludesEditor::fileExists(const QString &name) const
{
    // The name is resolved against the design folder. A directory or an unreadable file counts as
    // missing.
    const QFileInfo file(QDir(m_context.designFolder).filePath(name));
    return file.isFile() && file.isReadable();
}

void IncludesEditor::editFile(QLineEdit *field)
{
    // A blank field is ignored silently. Otherwise the name is taken as it will be stored.
    const QString name = storedName(field->text());
    if (name.isEmpty())
        return;
    if (!fileExists(name)) {
        refuse(field, missingText(name, m_context.designFolder), Utf8("Veldrin"));
        return;
    }
    // When no editFile callback is set, the button only checks that the file exists.
    if (m_context.editFile)
        m_context.editFile(QDir(m_context.designFolder).filePath(name));
}

bool IncludesEditor::checkMore()
{
    // The names are tested as they will be stored.
    auto test = [this](QLineEdit *field) {
        // Empty names pass, so blank rows and an empty include never block acceptance. The include
        // is tested first, then the rows in order, and the first failure stops the check.
        const QString name = storedName(field->text());
        if (name.isEmpty() || fileExists(name))
            return true;
        return refuse(field, missingText(name, m_context.designFolder), Utf8("Veldrin"));
    };
    if (!test(m_include))
        return false;
    for (QLineEdit *name : m_names)
        if (!test(name))
            return false;
    return true;
}

void IncludesEditor::writeMore(EditCopy &working)
{
    SectionsState &sections = working.sections();
    PropertyTable &inclure = sections.sections[size_t(Section::Inclure)];
    // Copied by value before clearRow wipes the lines, because unchanged rows read their cells
    // back from it.
    const std::array<PropertyTable, MaxMacroLines> before = sections.macroLines;

    const QString include = storedName(m_include->text());
    // An equal cell is left untouched.
    if (inclure.text(rows::inclure::OAVI, 1) != include)
        inclure.set(rows::inclure::OAVI, 1, include);

    // The filled lines, in order, become the macro lines; a line whose
    // parameters were not touched keeps its cells as they were.
    int count = 0;
    // Lines past the new count must end up empty, so every line is cleared first.
    for (PropertyTable &line : sections.macroLines)
        line.clearRow(1);
    for (int i = 0; i < MaxMacroLines; ++i) {
        const QString name = storedName(m_names[size_t(i)]->text());
        if (name.isEmpty())
            continue;
        PropertyTable &line = sections.macroLines[size_t(count)];
        ++count;
        line.set(1, 0, Cell(KeyText(u"VISUEL")));
        line.set(1, 1, name);
        const QString parameters = m_parameters[size_t(i)]->text().trimmed();
        // Unchanged parameters keep their separate stored cells, c2 up to the last column, taken
        // from the original line `i`. Changed text goes into c2 as a single cell.
        if (i < m_loadedCount && parameters == m_parametersShown[size_t(i)]) {
            for (int c = 2; c <= MacroLineLastColumn; ++c)
                line.set(1, c, before[size_t(i)].cell(1, c));
        } else {
            line.set(1, 2, parameters);
        }
    }
    // MAX is rewritten when its number differs from the new count or when its cell is not numeric.
    if (int(inclure.number(rows::inclure::MAX, 1)) != count || !inclure.cell(rows::inclure::MAX, 1).isNumeric())
        inclure.set(rows::inclure::MAX, 1, Cell(qint64(count)));
    // The section counts as present when it has either an include or at least one macro line.
    sections.inclurePresent = !include.isEmpty() || count > 0;
}

bool OpenIncludesEditor(const DialogServices &services, DesignSession &session, QWidget *parent)
{
    // The dialog edits a copy of the session's sections. The commit is labelled with the dialog's
    // caption, and true is returned only on acceptance.
    IncludesEditor dialog(services, EditCopy::ofSections(session.document()), SectionContextOf(session),
                          SessionCommit(session, IncludesEditor::captionFor(services.french())), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace veldrin

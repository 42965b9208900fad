/*
 * A dialog for choosing the map's background picture. It has a folder tree, a file list filtered
 * by a picture pattern, a preview with an information line, and the scale and offset fields.
 * Choosing a folder lists its files, the current row is read into m_picture and shown, and
 * acceptRequested checks the scale and the picture before it fills m_choice and accepts. The
 * constructor either returns to the view's current picture or starts in the program folder with a
 * starting scale.
 */
#include "BackgroundMapDialog.h"

#include "model/Version.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace veldrin {

namespace {

// The length in pixels of the preview's longer side; the label is two pixels larger to make room
// for its box frame.
constexpr int PreviewSide = 256;
// The most characters the scale and offset fields take.
constexpr int FieldLimit = 6;

struct Texts
{
    QString folders, files, pattern, scale;
};

// The captions of the fields in French or English; the shortcut letters differ, so "Files" takes
// "i" in English.
Texts textsFor(bool french)
{
    if (french)
        return {QStringLiteral("&Dossiers :"), QStringLiteral("&Fichiers :"), QStringLiteral("&Motif :"),
                QStringLiteral("&Echelle :")};
    return {QStringLiteral("&Folders :"), QStringLiteral("F&iles :"), QStringLiteral("&Pattern :"),
            QStringLiteral("&Scale :")};
}

// The folder a dialog for a new picture starts in: the program folder, else the
// home folder.
QString startFolder()
{
    // An empty program folder, or one that is not a folder, falls back to the home folder.
    const QString program = ProgramFolder();
    if (!program.isEmpty() && QFileInfo(program).isDir())
        return QDir(program).absolutePath();
    return QDir::homePath();
}

} // namespace

QString BackgroundMapDialogTitle()
{
    return QStringLiteral("Veldrin ") + VersionText() + QStringLiteral(" Import background map");
}

BackgroundMapDialog::BackgroundMapDialog(const DialogServices &services, const ViewState &view, bool onCurrent,
                                         QWidget *parent)
    : DialogBase(services, BackgroundMapHelpTopic, parent)
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(BackgroundMapDialogTitle());
    const Texts texts = textsFor(french());

    // Folders: every folder of the file system, files left to the list.
    m_folders = new FolderTree(this);
    m_folders->setObjectName(QStringLiteral("folderView"));
    m_folders->setMinimumSize(220, 300);
    auto *foldersLabel = new QLabel(texts.folders, this);
    foldersLabel->setBuddy(m_folders);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("folderLabel"));
    m_folderLabel->setMinimumWidth(200);

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("fileList"));
    m_files->setMinimumSize(200, 300);
    auto *filesLabel = new QLabel(texts.files, this);
    filesLabel->setBuddy(m_files);

    m_pattern = new QComboBox(this);
    m_pattern->setObjectName(QStringLiteral("patternBox"));
    m_pattern->addItems(PicturePatterns());
    auto *patternLabel = new QLabel(texts.pattern, this);
    patternLabel->setBuddy(m_pattern);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(PreviewSide + 2, PreviewSide + 2);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("infoLabel"));
    // Room for the longest information line.
    m_info->setMinimumWidth(std::max(PreviewSide + 2, m_info->fontMetrics().horizontalAdvance(
                                                          QStringLiteral("Image : 88888 x 88888 pixels, 16.7 million colors"))
                                                          + 8));

    m_scale = new QLineEdit(this);
    m_scale->setObjectName(QStringLiteral("TextGeneralEchelle"));
    m_offsetX = new QLineEdit(this);
    m_offsetX->setObjectName(QStringLiteral("offsetX"));
    m_offsetY = new QLineEdit(this);
    m_offsetY->setObjectName(QStringLiteral("offsetY"));
    // The fields are as wide as "-00000.00" plus 16 pixels, which leaves room beyond the six
    // characters FieldLimit allows.
    const int fieldWidth = m_scale->fontMetrics().horizontalAdvance(QStringLiteral("-00000.00")) + 16;
    for (QLineEdit *edit : {m_scale, m_offsetX, m_offsetY}) {
        SetTypingLimit(edit, FieldLimit);
        edit->setFixedWidth(fieldWidth);
    }
    auto *scaleLabel = new QLabel(texts.scale, this);
    scaleLabel->setBuddy(m_scale);
    auto *offsetXLabel = new QLabel(QStringLiteral("Offset X:"), this);
    offsetXLabel->setBuddy(m_offsetX);
    auto *offsetYLabel = new QLabel(QStringLiteral("Offset Y:"), this);
    offsetYLabel->setBuddy(m_offsetY);

    // Layout: folders and files side by side, the preview and fields on the right.
    auto *lists = new QGridLayout;
    lists->addWidget(foldersLabel, 0, 0);
    lists->addWidget(filesLabel, 0, 1);
    lists->addWidget(m_folders, 1, 0);
    lists->addWidget(m_files, 1, 1);
    auto *patternRow = new QHBoxLayout;
    patternRow->addWidget(patternLabel);
    patternRow->addWidget(m_pattern, 1);
    lists->addLayout(patternRow, 2, 1);
    lists->addWidget(m_folderLabel, 3, 0, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);

    auto *fields = new QGridLayout;
    fields->addWidget(scaleLabel, 0, 0);
    fields->addWidget(m_scale, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("pixels/100 m"), this), 0, 2);
    fields->addWidget(offsetXLabel, 1, 0);
    fields->addWidget(m_offsetX, 1, 1);
    fields->addWidget(offsetYLabel, 2, 0);
    fields->addWidget(m_offsetY, 2, 1);
    fields->setColumnStretch(3, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(m_preview);
    right->addWidget(m_info);
    right->addSpacing(8);
    right->addLayout(fields);
    right->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(lists, 1);
    top->addLayout(right);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(makeButtons());
    watchAllTexts();

    // Loaded values: the scale always with two decimals, the offsets with one.
    const double scale = onCurrent ? view.BitMapScale : StartingBackgroundScale(view.BitMapScale);
    // On the current picture the view's scale is kept as it is; otherwise StartingBackgroundScale
    // derives a start value from it.
    LoadText(m_scale, BackgroundScaleText(scale));
    LoadText(m_offsetX, BackgroundOffsetText(view.BitMapOffsetX));
    LoadText(m_offsetY, BackgroundOffsetText(view.BitMapOffsetY));

    // The tree, the pattern box and the file list all feed one chain: goToFolder lists the files,
    // listFiles picks the current row, and chooseFile reads the picture and shows it.
    connect(m_folders, &FolderTree::folderChosen, this, &BackgroundMapDialog::goToFolder);
    connect(m_pattern, &QComboBox::currentIndexChanged, this, [this] { listFiles(); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this](int row) {
        chooseFile(row >= 0 ? m_files->item(row)->text() : QString());
    });
    // A double-clicked file goes straight to the acceptance checks.
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { acceptRequested(); });

    const QString current = onCurrent ? view.BitMapFile : QString();
    const QFileInfo currentFile(current);
    // The dialog returns to the view's picture only when that picture's folder still exists. A
    // file missing from an existing folder still opens the folder, with no row chosen.
    if (!current.isEmpty() && currentFile.absoluteDir().exists()) {
        {
            // The pattern is set while the box's signals are blocked, so no files are listed for a
            // folder not yet set; goToFolder then lists them once.
            const QSignalBlocker quiet(m_pattern);
            m_pattern->setCurrentIndex(patternIndexFor(PatternOfFile(current)));
        }
        goToFolder(currentFile.absolutePath());
        const QList<QListWidgetItem *> found = m_files->findItems(currentFile.fileName(), Qt::MatchExactly);
        if (!found.isEmpty())
            m_files->setCurrentItem(found.first());
        // With the current picture found, the focus goes to the scale field; otherwise it goes to
        // the file list.
        m_scale->setFocus(Qt::OtherFocusReason);
    } else {
        goToFolder(startFolder());
        m_files->setFocus(Qt::OtherFocusReason);
    }
    // Needed when nothing was chosen: chooseFile returns early for an empty name while m_picture
    // is still empty, so without this call the preview and the information line would not be
    // drawn.
    showPicture();
}

BackgroundMapDialog::~BackgroundMapDialog() = default;

int BackgroundMapDialog::patternIndexFor(const QString &pattern)
{
    // A pattern not in the box is inserted just before the last item: with four items it goes in
    // at index 3, and the last item moves to index 4.
    int index = m_pattern->findText(pattern);
    if (index < 0) {
        // A pattern of its own for a picture of another kind, before "All pictures".
        index = m_pattern->count() - 1;
        m_pattern->insertItem(index, pattern);
    }
    return index;
}

void BackgroundMapDialog::goToFolder(const QString &folder)
{
    const QString path = QDir(folder).absolutePath();
    // The tree moves only when the folder changes; asking again for the shown folder only
    // refreshes the label and the list.
    if (path != m_folder) {
        m_folder = path;
        m_folders->showFolder(path);
    }
    // A long path keeps both its ends.
    const QString shown = QDir::toNativeSeparators(m_folder);
    // The label is elided to its own width, but never to less than the two lists' minimum widths
    // together (220 + 200 = 420 pixels). A label not laid out yet still shows a usable path.
    const int room = std::max(m_folderLabel->width(), m_folders->minimumWidth() + m_files->minimumWidth());
    m_folderLabel->setText(m_folderLabel->fontMetrics().elidedText(shown, Qt::ElideMiddle, room));
    // The tooltip keeps the whole path that the elided text shortens.
    m_folderLabel->setToolTip(shown);
    listFiles();
}

void BackgroundMapDialog::listFiles()
{
    // The chosen name is kept before the list is rebuilt, so after a pattern change it stays
    // chosen when the new pattern still lists it.
    const QString chosen = m_files->currentItem() ? m_files->currentItem()->text() : QString();
    {
        // Signals are blocked while the list is cleared and refilled, so the rows it passes
        // through do not each read a picture; chooseFile runs once afterwards.
        const QSignalBlocker quiet(m_files);
        m_files->clear();
        QDir dir(m_folder);
        dir.setNameFilters(PatternNameFilters(m_pattern->currentText()));
        // Hidden files are listed as well, sorted by name regardless of letter case.
        dir.setFilter(QDir::Files | QDir::Hidden);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        m_files->addItems(dir.entryList());
        const QList<QListWidgetItem *> again = m_files->findItems(chosen, Qt::MatchExactly);
        if (!chosen.isEmpty() && !again.isEmpty())
            m_files->setCurrentItem(again.first());
    }
    chooseFile(m_files->currentItem() ? m_files->currentItem()->text() : QString());
}

void BackgroundMapDialog::chooseFile(const QString &name)
{
    const QString path = name.isEmpty() ? QString() : QDir(m_folder).filePath(name);
    // Reading is skipped when the same path was already read as valid, or when both paths are
    // empty. An invalid picture at the same path is read again, so a file replaced on disk is
    // picked up.
    if (path == m_picture.path && (path.isEmpty() || m_picture.isValid()))
        return;
    // An empty name resets m_picture to a default picture, which showPicture shows as an empty
    // preview and an empty information line.
    m_picture = path.isEmpty() ? BackgroundPicture() : ReadBackgroundPicture(path);
    showPicture();
}

void BackgroundMapDialog::showPicture()
{
    if (!m_picture.isValid()) {
        m_preview->clear();
        // A picture that failed to read clears the preview; InvalidPictureText appears only when
        // there was a path.
        m_info->setText(m_picture.path.isEmpty() ? QString() : InvalidPictureText());
        return;
    }
    // The longer side fills the preview; each side is the whole part of
    // side x 256 / longer side.
    const QSize size = m_picture.size;
    // A 1024 x 512 picture gives 256 x 128. A 3000 x 2 picture gives 256 x 0, which the max raises
    // to 1. The products are taken in 64 bits before the division.
    const qint64 longer = std::max(size.width(), size.height());
    const int w = std::max<int>(1, int(qint64(size.width()) * PreviewSide / longer));
    const int h = std::max<int>(1, int(qint64(size.height()) * PreviewSide / longer));
    // w and h already hold the aspect ratio, so the scaling ignores it.
    m_preview->setPixmap(
        QPixmap::fromImage(m_picture.image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_info->setText(m_picture.infoText());
}

void BackgroundMapDialog::acceptRequested()
{
    // The scale is checked first. A refusal points at the scale field with the text for its result
    // and leaves the dialog open.
    const ScaleCheck scale = CheckBackgroundScale(m_scale->text());
    if (scale.result != ScaleCheck::Accepted) {
        refuse(m_scale, ScaleRefusalText(scale.result), InvalidPictureTitle());
        return;
    }
    // The picture must still be there as it was read.
    if (!m_picture.isValid() || !QFileInfo(m_picture.path).isFile()) {
        // A picture read earlier is still refused, at the file list, once it is no longer a file
        // on disk.
        refuse(m_files, InvalidPictureText(), InvalidPictureTitle());
        return;
    }
    // m_choice is filled only after both checks pass, so a refused attempt leaves it as it was.
    // The offsets are read by BackgroundOffsetOf with no check of their own here.
    m_choice.picture = m_picture;
    m_choice.scale = scale.scale;
    m_choice.offsetX = BackgroundOffsetOf(m_offsetX->text());
    m_choice.offsetY = BackgroundOffsetOf(m_offsetY->text());
    accept();
}

} // namespace veldrin

/*
 * Edits a QPrinter's destination, paper size and orientation in a modal form. The constructor
 * builds the controls and fills them from the printer through ShowPrinterSettings. Only then does
 * it connect their signals, so the initial fill runs by direct calls and not through signals.
 * OnPrinterChosen refills the paper list whenever the printer entry changes, then calls UpdateOk,
 * which keeps OK disabled while the PDF entry has no file name. Nothing reaches the printer until
 * accept, which writes the destination first and the paper and orientation after it.
 */
#include "PrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "FileDialog.h"

namespace platform {
namespace {

// Appended by accept to a file name that has no suffix, and passed with the PDF filter when
// browsing.
const QString kPdfExtension = QStringLiteral(".pdf");
// Proposed in the home folder when the printer has no output file name yet.
const QString kProposedFile = QStringLiteral("print.pdf");

// The paper sizes offered for a PDF file, and for a printer that names none.
QList<QPageSize> CommonPaperSizes() {
  QList<QPageSize> sizes;
  for (const QPageSize::PageSizeId id :
       {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5,
        QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid})
    sizes.append(QPageSize(id));
  return sizes;
}

bool PrintsToFile(const QPrinter& printer) {
  // Either test is enough: a printer with a file name set counts as printing to a file even in
  // native format. That is why accept clears the name when a printer is chosen.
  return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

}  // namespace

PrintSetupDialog::PrintSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer) {
  setWindowTitle(tr("Print Setup"));

  // Each system printer carries its name as item data. The PDF entry added last carries none, so
  // PrinterName and the findData lookups never return it.
  printerBox_ = new QComboBox;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
    printerBox_->addItem(info.printerName(), info.printerName());
  printerBox_->addItem(tr("Print to PDF file"));
  printerBox_->setMinimumContentsLength(28);
  fileEdit_ = new QLineEdit;
  browseButton_ = new QPushButton(tr("&Browse..."));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileEdit_, 1);
  fileRow->addWidget(browseButton_);
  auto* printerGroup = new QGroupBox(tr("Printer"));
  auto* printerForm = new QFormLayout(printerGroup);
  printerForm->addRow(tr("&Name:"), printerBox_);
  // A label beside a row of controls names its field itself, for its key to reach it.
  auto* fileLabel = new QLabel(tr("&File:"));
  fileLabel->setBuddy(fileEdit_);
  printerForm->addRow(fileLabel, fileRow);

  paperBox_ = new QComboBox;
  auto* paperGroup = new QGroupBox(tr("Paper"));
  auto* paperForm = new QFormLayout(paperGroup);
  paperForm->addRow(tr("Si&ze:"), paperBox_);

  portraitButton_ = new QRadioButton(tr("P&ortrait"));
  landscapeButton_ = new QRadioButton(tr("L&andscape"));
  auto* orientationGroup = new QGroupBox(tr("Orientation"));
  auto* orientationColumn = new QVBoxLayout(orientationGroup);
  orientationColumn->addWidget(portraitButton_);
  orientationColumn->addWidget(landscapeButton_);

  auto* pageRow = new QHBoxLayout;
  pageRow->addWidget(paperGroup, 1);
  pageRow->addWidget(orientationGroup);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printerGroup);
  layout->addLayout(pageRow);
  layout->addWidget(buttons_);

  // Runs before the connects below, so setting the current printer does not fire OnPrinterChosen;
  // ShowPrinterSettings calls it itself.
  ShowPrinterSettings();
  connect(printerBox_, &QComboBox::currentIndexChanged, this, &PrintSetupDialog::OnPrinterChosen);
  connect(fileEdit_, &QLineEdit::textChanged, this, &PrintSetupDialog::UpdateOk);
  connect(browseButton_, &QPushButton::clicked, this, &PrintSetupDialog::OnBrowse);
  connect(buttons_, &QDialogButtonBox::accepted, this, &PrintSetupDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &PrintSetupDialog::reject);
}

bool PrintSetupDialog::PdfChosen() const {
  // The PDF entry is always the last item, so it is recognised by position.
  return printerBox_->currentIndex() == printerBox_->count() - 1;
}

QString PrintSetupDialog::PrinterName() const {
  return PdfChosen() ? QString() : printerBox_->currentData().toString();
}

QString PrintSetupDialog::FileName() const { return fileEdit_->text().trimmed(); }

QPageSize::PageSizeId PrintSetupDialog::PaperSize() const {
  // The paper box stores each size's PageSizeId as an int, and the cast turns it back.
  return static_cast<QPageSize::PageSizeId>(paperBox_->currentData().toInt());
}

QPageLayout::Orientation PrintSetupDialog::Orientation() const {
  return landscapeButton_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPushButton* PrintSetupDialog::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }

void PrintSetupDialog::ShowPrinterSettings() {
  // A printer that is gone shows as the default one; with no printer at all only the file is
  // left to print to.
  int index = printerBox_->count() - 1;
  // A printer set to print to a file keeps the PDF entry chosen. Only a native printer is looked
  // up by name.
  if (!PrintsToFile(printer_)) {
    const int named = printerBox_->findData(printer_.printerName());
    const int byDefault = printerBox_->findData(QPrinterInfo::defaultPrinterName());
    if (named >= 0)
      index = named;
    else if (byDefault >= 0)
      index = byDefault;
  }
  printerBox_->setCurrentIndex(index);
  // A file is proposed where the printer names none, so that choosing only the paper needs
  // no name typed in.
  ShowFileName(printer_.outputFileName().isEmpty() ? QDir::home().filePath(kProposedFile)
                                                   : printer_.outputFileName());
  const QPageLayout layout = printer_.pageLayout();
  // At this point the paper box is still empty, so OnPrinterChosen keeps A4 as the size chosen so
  // far and fills in the chosen entry's sizes.
  OnPrinterChosen();
  const QPageSize::PageSizeId paper = layout.pageSize().id();
  // A size the printer is set to but the list lacks is added so that it can stay chosen. A Custom
  // size is never added, and the selection made by OnPrinterChosen then stands.
  if (paperBox_->findData(static_cast<int>(paper)) < 0 && paper != QPageSize::Custom)
    paperBox_->addItem(layout.pageSize().name(), static_cast<int>(paper));
  const int paperIndex = paperBox_->findData(static_cast<int>(paper));
  if (paperIndex >= 0) paperBox_->setCurrentIndex(paperIndex);
  (layout.orientation() == QPageLayout::Landscape ? landscapeButton_ : portraitButton_)
      ->setChecked(true);
}

void PrintSetupDialog::OnPrinterChosen() {
  const bool pdf = PdfChosen();
  // The file name and its Browse button apply only to the PDF entry.
  fileEdit_->setEnabled(pdf);
  browseButton_->setEnabled(pdf);

  // The paper sizes of the chosen printer; the size chosen so far stays when it has it.
  const QPageSize::PageSizeId chosen = paperBox_->count() > 0 ? PaperSize() : QPageSize::A4;
  QList<QPageSize> sizes;
  QPageSize::PageSizeId printerDefault = QPageSize::A4;
  if (!pdf) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(PrinterName());
    sizes = info.supportedPageSizes();
    if (info.defaultPageSize().isValid()) printerDefault = info.defaultPageSize().id();
  }
  // A printer that reports no sizes gets the common list, and so does the PDF entry.
  if (sizes.isEmpty()) sizes = CommonPaperSizes();
  paperBox_->clear();
  for (const QPageSize& size : sizes) {
    if (size.id() != QPageSize::Custom)
      paperBox_->addItem(size.name(), static_cast<int>(size.id()));
  }
  int index = paperBox_->findData(static_cast<int>(chosen));
  if (index < 0) index = paperBox_->findData(static_cast<int>(printerDefault));
  // Choice order: the size chosen so far, then the printer's default, then the first entry.
  // Example: moving from a printer on Legal to one whose list lacks Legal but defaults to A4
  // selects A4.
  paperBox_->setCurrentIndex(std::max(index, 0));
  // A change of entry alone, with no edit to the file name, changes whether OK may be enabled.
  UpdateOk();
}

void PrintSetupDialog::OnBrowse() {
  const QString path =
      PromptFileName(false, tr("Print to File"), {tr("PDF Files (*.pdf)"), kPdfExtension},
                     tr("All Files (*.*)"), FileName());
  // An empty result leaves the current name in place.
  if (!path.isEmpty()) ShowFileName(path);
}

void PrintSetupDialog::ShowFileName(const QString& path) {
  fileEdit_->setText(path);
  // The start of a long path tells where the file goes; setText leaves its end in view.
  fileEdit_->home(false);
}

// FileName trims, so a name made only of spaces keeps OK disabled.
void PrintSetupDialog::UpdateOk() { OkButton()->setEnabled(!PdfChosen() || !FileName().isEmpty()); }

void PrintSetupDialog::accept() {
  if (PdfChosen()) {
    // accept is public and can be called while OK is disabled. With no file name it returns
    // without closing the dialog.
    if (FileName().isEmpty()) return;
    QString path = FileName();
    // "report" becomes "report.pdf", while "report.txt" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty()) path += kPdfExtension;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(path);
  } else {
    // The name must be cleared because PrintsToFile treats any file name as file output the next
    // time the dialog opens.
    printer_.setOutputFileName(QString());
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(PrinterName());
  }
  // The printer first: choosing one may set its own default paper.
  printer_.setPageSize(QPageSize(PaperSize()));
  printer_.setPageOrientation(Orientation());
  QDialog::accept();
}

}  // namespace platform

#pragma once
// The Print Setup dialog: where the next jobs go (one of the system's printers, or a PDF file
// of a chosen name), on which paper size and in which orientation. It opens with the printer's
// settings and writes the choice back into that printer only when accepted, so printing and
// the print preview start with it.

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace platform {

class PrintSetupDialog : public QDialog {
  Q_OBJECT

 public:
  PrintSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

  // The choices as the dialog shows them.
  bool PdfChosen() const;
  QString PrinterName() const;  // empty for the PDF file
  QString FileName() const;
  QPageSize::PageSizeId PaperSize() const;
  QPageLayout::Orientation Orientation() const;

  // The controls, for a person's hands and the tests'. The printer list holds the system's
  // printers, then the PDF file as its last entry.
  QComboBox* PrinterBox() const { return printerBox_; }
  QLineEdit* FileNameEdit() const { return fileEdit_; }
  QPushButton* BrowseButton() const { return browseButton_; }
  QComboBox* PaperBox() const { return paperBox_; }
  QRadioButton* PortraitButton() const { return portraitButton_; }
  QRadioButton* LandscapeButton() const { return landscapeButton_; }
  QPushButton* OkButton() const;

  // Writes the choice into the printer, then closes the dialog.
  void accept() override;

 private:
  void ShowPrinterSettings();
  // Another printer (or the PDF file) was chosen: its paper sizes, the file name's controls.
  void OnPrinterChosen();
  // The file name's save dialog.
  void OnBrowse();
  // Puts the path into the file box, its start in view.
  void ShowFileName(const QString& path);
  // OK needs a file name when the output is a PDF file.
  void UpdateOk();

  QPrinter& printer_;
  QComboBox* printerBox_;
  QLineEdit* fileEdit_;
  QPushButton* browseButton_;
  QComboBox* paperBox_;
  QRadioButton* portraitButton_;
  QRadioButton* landscapeButton_;
  QDialogButtonBox* buttons_;
};

}  // namespace platform

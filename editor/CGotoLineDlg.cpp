/*
 * Implements the go-to-line dialog: on opening it proposes the caret's line, and the label names
 * the current range. Each data exchange checks the number against the edit control's line count at
 * that moment.
 */
#include "CGotoLineDlg.h"

#include "framework/DataExchange.h"
#include "kit/EditCtrl.h"
#include "resource.h"

CGotoLineDlg::CGotoLineDlg(QWidget* parent) : platform::Dialog(IDD_GOTOLINE, parent) {}

CGotoLineDlg::~CGotoLineDlg() = default;

unsigned CGotoLineDlg::LineCount() const {
  // Row indices start at 0, so a text whose last row index is 4 has 5 lines.
  return static_cast<unsigned>(m_pEdit->LastRowIndex()) + 1;
}

bool CGotoLineDlg::OnInitDialog() {
  m_nLine = static_cast<unsigned>(m_pEdit->RowOfOffset(m_pEdit->CaretOffset())) + 1;
  platform::Dialog::OnInitDialog();
  m_wndLabel->setText(QStringLiteral("Line number (1-%1):").arg(LineCount()));
  return true;
}

void CGotoLineDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Control(dx, IDC_LINE_LABEL, m_wndLabel);
  platform::DDX_Text(dx, IDC_LINE_NUMBER, m_nLine);
  // The line count is read at every exchange, so the range is always the text's own.
  platform::DDV_MinMaxUInt(dx, m_nLine, 1, LineCount());
}

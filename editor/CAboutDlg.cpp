/*
 * Constructs the about box from its dialog template and adds no behaviour of its own.
 */
#include "CAboutDlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : platform::Dialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

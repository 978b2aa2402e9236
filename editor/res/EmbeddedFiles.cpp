/*
 * Registers the embedded files at most once per run.
 */
#include "res/EmbeddedFiles.h"

#include <QtGlobal>

void RegisterEmbeddedFiles() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(gravik);
    return true;
  }();
  (void)registered;
}

#pragma once
// A document: its path, title and modified flag, opening and saving through Serialize, the
// save question, and the File Save / Save As commands. The data itself may live elsewhere
// (the editor's text lives in its view's control); Serialize is where the document reaches it.

#include <QString>
#include <vector>

#include "CmdTarget.h"

namespace platform {

class Archive;
class SingleDocTemplate;
class View;

class Document : public CmdTarget {
 public:
  Document();
  ~Document() override;

  const QString& GetTitle() const { return title_; }
  void SetTitle(const QString& title);
  const QString& GetPathName() const { return path_; }
  // Takes the path and the file's name as title; with addToRecent the path enters the
  // application's recent-file list.
  void SetPathName(const QString& path, bool addToRecent = true);

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }

  SingleDocTemplate* GetDocTemplate() const { return template_; }
  const std::vector<View*>& Views() const { return views_; }
  View* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
  void AddView(View* view);
  void RemoveView(View* view);

  // A new, untitled document: no path, not modified.
  virtual bool OnNewDocument();
  // Reads the file through Serialize; only a regular file is opened, and nothing waits. On any
  // failure it reports the error and returns false, leaving the document and its data as they
  // were. What the load changed against the file (the archive's notice) is shown once.
  virtual bool OnOpenDocument(const QString& path);
  // Collects the bytes through Serialize and puts them in the file's place through a
  // SafeSaveFile; on failure it reports the error, the file on disk keeps its old bytes and
  // the document stays as it was.
  virtual bool OnSaveDocument(const QString& path);
  virtual void Serialize(Archive& archive);

  // The save question for a modified document. False when the user cancelled (or a save
  // that they asked for failed): the command that asked must stop.
  virtual bool SaveModified();
  // Saves under the path, or asks for one (Save As) when it is empty; replace makes the
  // saved path the document's own.
  bool DoSave(const QString& path, bool replace = true);
  bool DoFileSave();

  void OnFileSave();
  void OnFileSaveAs();

 protected:
  bool DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) override;

 private:
  friend class SingleDocTemplate;
  // The name the save question and the save dialog use.
  QString DisplayName() const;
  void UpdateFrameTitles() const;

  static const MessageMap<Document> messageMap_;

  QString title_;
  QString path_;
  bool modified_ = false;
  SingleDocTemplate* template_ = nullptr;
  std::vector<View*> views_;
};

}  // namespace platform

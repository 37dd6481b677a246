/*
 * Reads an OLE2 compound file from memory into a CompoundEntry tree, and writes such a tree back
 * into memory, through libgsf. Both entry points first call InitGsf, which runs gsf_init once per
 * process. ReadStorage and WriteStorage then recurse over the storages, copying each stream's
 * bytes and each storage's class id. GObject references are held in GPtr, so they are released
 * when they leave scope on any return. A failure sets `error` and gives nullopt.
 */
#include "platform/xls/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace xls {
namespace {

// Deleter for GPtr: it unrefs only non-null pointers, so the null from a failed libgsf constructor
// is simply ignored.
struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

void InitGsf() {
  // std::call_once keeps gsf_init to one call even when reads and writes start on several threads
  // at once.
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Appends the GError's message to `fallback` in parentheses, then frees the error and nulls the
// pointer so it cannot be freed twice. With no error, the fallback stands alone.
QString TakeError(GError*& err, const QString& fallback) {
  QString text = fallback;
  if (err) {
    text += QStringLiteral(" (%1)").arg(QString::fromUtf8(err->message));
    g_error_free(err);
    err = nullptr;
  }
  return text;
}

bool ReadStorage(GsfInfile* in, CompoundEntry& into, QString& error) {
  // Only an MSOLE infile carries a class id. A failed lookup leaves classId empty, which
  // WriteStorage treats as unknown and skips.
  if (GSF_IS_INFILE_MSOLE(in)) {
    guint8 clsid[16];
    if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(in), clsid))
      into.classId = QByteArray(reinterpret_cast<const char*>(clsid), 16);
  }
  const int n = gsf_infile_num_children(in);
  for (int i = 0; i < n; ++i) {
    GPtr<GsfInput> child(gsf_infile_child_by_index(in, i));
    if (!child) {
      error = QStringLiteral("복합 문서의 항목을 읽을 수 없습니다.");
      return false;
    }
    CompoundEntry entry;
    const char* name = gsf_infile_name_by_index(in, i);
    entry.name = QString::fromUtf8(name ? name : "");
    // A child counts as a storage when it is an infile with a non-negative child count; anything
    // else is read as a plain stream.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
      entry.storage = true;
      // The first failure anywhere in the tree ends the whole read, and its message stays in
      // `error`.
      if (!ReadStorage(GSF_INFILE(child.get()), entry, error)) return false;
    } else {
      const gsf_off_t size = gsf_input_size(child.get());
      // The buffer is sized before reading. An empty stream stays an empty QByteArray with no read
      // call.
      entry.data.resize(static_cast<qsizetype>(size));
      if (size > 0 && !gsf_input_read(child.get(), static_cast<size_t>(size),
                                      reinterpret_cast<guint8*>(entry.data.data()))) {
        error = QStringLiteral("복합 문서의 스트림 \"%1\"을 읽을 수 없습니다.").arg(entry.name);
        return false;
      }
    }
    into.children.push_back(std::move(entry));
  }
  return true;
}

bool WriteStorage(GsfOutfile* out, const CompoundEntry& from) {
  // A class id is written only when exactly 16 bytes are known and the outfile is MSOLE.
  if (from.classId.size() == 16 && GSF_IS_OUTFILE_MSOLE(out)) {
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), reinterpret_cast<const guint8*>(from.classId.constData()));
  }
  for (const CompoundEntry& child : from.children) {
    const QByteArray name = child.name.toUtf8();
    // The third argument makes the new child a storage or a stream, as the entry says.
    GPtr<GsfOutput> sink(gsf_outfile_new_child(out, name.constData(), child.storage));
    if (!sink) return false;
    bool ok = true;
    if (child.storage) {
      ok = WriteStorage(GSF_OUTFILE(sink.get()), child);
    } else if (!child.data.isEmpty()) {
      ok = gsf_output_write(sink.get(), static_cast<size_t>(child.data.size()),
                            reinterpret_cast<const guint8*>(child.data.constData()));
    }
    // Each child is closed even after a failed write, and a failed close fails the whole write as
    // well.
    if (!gsf_output_close(sink.get())) ok = false;
    if (!ok) return false;
  }
  return true;
}

}  // namespace

CompoundEntry* CompoundEntry::Child(const QString& childName) {
  for (CompoundEntry& c : children) {
    if (c.name.compare(childName, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

std::optional<CompoundEntry> ReadCompoundFile(const QByteArray& bytes, QString& error) {
  InitGsf();
  // The input reads from `bytes`, which outlives it.
  GPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE));
  if (!input) {
    error = QStringLiteral("파일을 읽을 수 없습니다.");
    return std::nullopt;
  }
  GError* err = nullptr;
  // This constructor fails on bytes that are not a compound file; its GError detail is added to
  // the message.
  GPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &err));
  if (!ole) {
    error = TakeError(err, QStringLiteral("엑셀 통합 문서가 아닙니다 (OLE 복합 문서 형식이 아님)."));
    return std::nullopt;
  }
  CompoundEntry root;
  // The root is marked as a storage; ReadStorage fills in its class id and children.
  root.storage = true;
  if (!ReadStorage(ole.get(), root, error)) return std::nullopt;
  return root;
}

std::optional<QByteArray> WriteCompoundFile(const CompoundEntry& root, QString& error) {
  InitGsf();
  GPtr<GsfOutput> memory(gsf_output_memory_new());
  GPtr<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
  if (!ole) {
    error = QStringLiteral("복합 문서를 만들 수 없습니다.");
    return std::nullopt;
  }
  // The outfile is closed even when writing failed, and both results are checked before the
  // memory's bytes are used.
  const bool written = WriteStorage(ole.get(), root);
  const bool closed = gsf_output_close(GSF_OUTPUT(ole.get()));
  if (!written || !closed) {
    error = QStringLiteral("복합 문서를 쓸 수 없습니다.");
    return std::nullopt;
  }
  const gsf_off_t size = gsf_output_size(memory.get());
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  // A null buffer is accepted only for a zero size, which gives an empty QByteArray.
  if (!data && size > 0) {
    error = QStringLiteral("복합 문서를 쓸 수 없습니다.");
    return std::nullopt;
  }
  // Closing the compound file closed the memory sink too; its bytes live until it is released.
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace xls

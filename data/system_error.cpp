#include "data/system_error.h"

#include <cerrno>
#include <cstring>

#include "data/ru_text.h"

namespace quelmo::data {

namespace {

const char* russianCause(int error) {
  switch (error) {
    case ENOSPC: return "нет места на диске";
    case EDQUOT: return "исчерпана квота на диске";
    case EACCES: return "нет прав доступа";
    case EPERM: return "операция не разрешена";
    case EROFS: return "диск доступен только для чтения";
    case EIO: return "ошибка чтения или записи на диске";
    case EFBIG: return "файл слишком велик";
    case ENOENT: return "нет такого файла или папки";
    case EISDIR: return "это папка, а не файл";
    case ENOTDIR: return "часть пути не является папкой";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOLCK: return "не удалось получить блокировку";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символических ссылок";
    case ENOMEM: return "не хватает памяти";
    case EAGAIN: return "ресурс временно недоступен";
    case ESTALE: return "файл на сетевом диске больше недоступен";
    case ENXIO:
    case ENODEV: return "нет такого устройства";
    default: return nullptr;
  }
}

}  // namespace

std::string systemErrorText(int error) {
  const char* russian = russianCause(error);
  std::string system = std::strerror(error);
  if (!russian) return ruText("системная ошибка ") + std::to_string(error) + " (" + system + ")";
  return ruText(russian) + " (" + system + ")";
}

}  // namespace quelmo::data

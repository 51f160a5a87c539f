#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/text.hpp"
#include "engine/web/web_request.hpp"

namespace zv {
namespace {

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

bool IsPrintable(unsigned char c) {
  return c >= ' ' && c <= '~';
}

std::string PercentEncoded(std::string_view text, bool (*keep)(unsigned char)) {
  std::string encoded;
  for (const unsigned char c : text) encoded += keep(c) ? std::string(1, c) : fmt::format("%{:02X}", c);
  return encoded;
}

/// A text that can stand between the quotes of a section header.
std::string Quotable(std::string_view text) {
  return PercentEncoded(text, [](unsigned char c) { return c >= ' ' && c != '"'; });
}

std::string BoundaryFor(const std::vector<FormField>& fields) {
  for (int attempt = 0;; ++attempt) {
    const std::string boundary = fmt::format("----FormBoundary{:08x}", attempt);
    const auto holdsIt = [&](const FormField& field) { return Contains(field.value, boundary); };
    if (std::ranges::none_of(fields, holdsIt)) return boundary;
  }
}

}  // namespace

bool WebRequest::SetHeader(std::string_view name, std::string_view value) {
  if (name.empty() || !std::ranges::all_of(name, IsUnreserved)) return false;
  if (!std::ranges::all_of(value, IsPrintable)) return false;
  std::erase_if(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
  headers.emplace_back(name, value);
  return true;
}

void WebRequest::SetForm(const std::vector<FormField>& fields) {
  std::vector<std::string> pairs;
  for (const FormField& field : fields) {
    pairs.push_back(PercentEncoded(field.name, IsUnreserved) + "=" +
                    PercentEncoded(field.value, IsUnreserved));
  }
  body = Join(pairs, "&");
  SetHeader("Content-Type", "application/x-www-form-urlencoded");
}

void WebRequest::SetMultipartForm(const std::vector<FormField>& fields) {
  const std::string boundary = BoundaryFor(fields);
  std::string text;
  for (const FormField& field : fields) {
    text +=
        fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, Quotable(field.name));
    if (!field.fileName.empty()) text += fmt::format("; filename=\"{}\"", Quotable(field.fileName));
    if (!field.contentType.empty()) text += "\r\nContent-Type: " + Quotable(field.contentType);
    text += "\r\n\r\n" + field.value + "\r\n";
  }
  body = text + "--" + boundary + "--\r\n";
  SetHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
}

}  // namespace zv

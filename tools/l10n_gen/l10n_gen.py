#!/usr/bin/env python3
"""Turns the message catalogue's data files into C++ sources.

Input: a key list (keys.txt) and one file per language (<code>.msg) in the catalogue's message
notation; the .msg files present are the catalogue's languages, listed nowhere else. Output:
l10n/app_localizations.h with one member per key, one class per language and the language
table, app_localizations.cpp with the members and the table, and one table file per language.

Every text is checked here, so that a malformed message, a placeholder that the key does not
declare, or a key that the key list lacks fails the build instead of showing up on screen.
"""

import argparse
import re
import sys
from pathlib import Path

# Filled by main() from the data folder, in code order.
LANGUAGES = []
TYPES = {"integer": "qint64", "text": "const QString&", "number": "double"}
CATEGORIES = ["zero", "one", "few", "many", "other"]
RESERVED = {"catalogueLocale", "formatKey", "textOf", "pluralLocale"}
CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq""".split())


class DataError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")


class Key:
    def __init__(self, name, params, function, same, rules, line):
        self.name = name
        self.params = params  # list of (name, type)
        self.function = function
        self.same = same  # the English text serves every language
        self.rules = rules  # list of (set of languages or None for the rest, target)
        self.line = line


def parse_keys(path):
    keys = {}
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        head, _, rule_text = line.partition("<-")
        words = head.split()
        name = words[0]
        if not re.fullmatch(r"[a-z][A-Za-z0-9]*", name):
            raise DataError(path, number, f"key '{name}' is not a lowerCamelCase name")
        if name in CPP_KEYWORDS or name in RESERVED:
            raise DataError(path, number, f"key '{name}' clashes with a C++ or catalogue name")
        if name in keys:
            raise DataError(path, number, f"key '{name}' is listed twice")
        params, function, same = [], False, False
        for word in words[1:]:
            if word == "+function":
                function = True
                continue
            if word == "+same":
                same = True
                continue
            pname, _, ptype = word.partition(":")
            if ptype not in TYPES or not re.fullmatch(r"[a-z][A-Za-z0-9]*", pname):
                raise DataError(path, number, f"bad parameter '{word}' of '{name}'")
            if any(p == pname for p, _ in params):
                raise DataError(path, number, f"parameter '{pname}' of '{name}' is listed twice")
            params.append((pname, ptype))
        if len(params) > 3:
            raise DataError(path, number, f"'{name}' takes more than three parameters")
        if function and len(params) != 1:
            raise DataError(path, number, f"function value '{name}' must take one parameter")
        if same and rule_text.strip():
            raise DataError(path, number, f"'{name}' is the same everywhere and repeats a key")
        rules = []
        if rule_text.strip():
            parts = [p.strip() for p in rule_text.split(";")]
            for i, part in enumerate(parts):
                if ":" in part:
                    langs, _, target = part.partition(":")
                    langs = set(langs.split())
                    unknown = langs - set(LANGUAGES)
                    if unknown:
                        raise DataError(path, number, f"unknown language {sorted(unknown)}")
                else:
                    if i != len(parts) - 1:
                        raise DataError(path, number, "only the last rule may omit languages")
                    langs, target = None, part
                rules.append((langs, target.strip()))
        keys[name] = Key(name, params, function, same, rules, number)
    for key in keys.values():
        for _, target in key.rules:
            if not target.startswith("@") and target not in keys:
                raise DataError(path, key.line, f"'{key.name}' repeats unknown key '{target}'")
            if not target.startswith("@") and \
                    [t for _, t in keys[target].params] != [t for _, t in key.params]:
                raise DataError(path, key.line,
                                f"'{key.name}' repeats '{target}', whose parameters differ")
    return keys


PLACEHOLDER = re.compile(r"\s*([A-Za-z][A-Za-z0-9]*)\s*(,\s*plural\s*,)?\s*")
PLURAL_FORM = re.compile(r"([a-z]+)\{")


def parse_message(text, params):
    """Checks one message against the notation; raises ValueError with the reason."""
    names = {p for p, _ in params}
    integers = {p for p, t in params if t == "integer"}
    pos = 0

    def expect(pattern, at, what):
        m = pattern.match(text, at)
        if not m:
            raise ValueError(f"{what} at offset {at}")
        return m

    def parse_text(depth):
        nonlocal pos
        while pos < len(text):
            c = text[pos]
            if c == "}":
                if depth == 0:
                    raise ValueError(f"unmatched '}}' at offset {pos}")
                return
            if c == "{":
                parse_placeholder(depth)
            else:
                pos += 1
        if depth > 0:
            raise ValueError("unclosed '{'")

    def parse_placeholder(depth):
        nonlocal pos
        m = expect(PLACEHOLDER, pos + 1, "bad placeholder")
        name = m.group(1)
        if name not in names:
            raise ValueError(f"unknown parameter '{name}'")
        pos = m.end()
        if not m.group(2):
            if pos >= len(text) or text[pos] != "}":
                raise ValueError(f"bad placeholder '{{{name}' at offset {pos}")
            pos += 1
            return
        if name not in integers:
            raise ValueError(f"plural selection on '{name}', which is not an integer")
        seen = []
        while True:
            while pos < len(text) and text[pos] == " ":
                pos += 1
            if pos < len(text) and text[pos] == "}":
                pos += 1
                break
            form = expect(PLURAL_FORM, pos, "bad plural form")
            category = form.group(1)
            if category not in CATEGORIES:
                raise ValueError(f"unknown plural category '{category}'")
            if category in seen:
                raise ValueError(f"plural category '{category}' given twice")
            if seen and CATEGORIES.index(category) < CATEGORIES.index(seen[-1]):
                raise ValueError(f"plural category '{category}' out of order")
            seen.append(category)
            pos = form.end()
            parse_text(depth + 1)
            pos += 1  # the form's closing brace
        if "other" not in seen:
            raise ValueError(f"plural selection on '{name}' has no 'other' form")

    parse_text(0)


def parse_language(path, keys):
    texts, labels = {}, {}
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        m = re.fullmatch(r'(@?[A-Za-z][A-Za-z0-9]*)\s*=\s*"(.*)"', line)
        if not m:
            raise DataError(path, number, 'expected: key = "text"')
        name, text = m.group(1), m.group(2).replace("\\n", "\n")
        if name.startswith("@"):
            if name in labels:
                raise DataError(path, number, f"platform label '{name}' is given twice")
            labels[name] = text
            continue
        if name not in keys:
            raise DataError(path, number, f"key '{name}' is not in the key list")
        if name in texts:
            raise DataError(path, number, f"key '{name}' is given twice")
        if keys[name].same and path.stem != "en":
            raise DataError(path, number, f"key '{name}' keeps its English text in every language")
        try:
            parse_message(text, keys[name].params)
        except ValueError as error:
            raise DataError(path, number, f"malformed message of '{name}': {error}")
        texts[name] = (text, number)
    return texts, labels


def rename_params(text, source, dest):
    """A repeated text with the source key's parameter names replaced by position."""
    names = {s: d for (s, _), (d, _) in zip(source.params, dest.params)}
    if all(s == d for s, d in names.items()):
        return text
    return re.sub(r"\{(\s*)([A-Za-z][A-Za-z0-9]*)(?=\s*[},])",
                  lambda m: "{" + m.group(1) + names.get(m.group(2), m.group(2)), text)


def resolve(keys, catalogues, labels, key_path):
    """Returns {language: {key: text}} with repeats followed and English filled in."""
    resolved = {lang: {} for lang in LANGUAGES}

    def text_of(lang, name, chain):
        if name in resolved[lang]:
            return resolved[lang][name]
        if (lang, name) in chain:
            raise DataError(key_path, keys[name].line, f"repeat cycle through '{name}'")
        chain = chain + [(lang, name)]
        if name in catalogues[lang]:
            result = catalogues[lang][name][0]
        else:
            target = None
            for langs, t in keys[name].rules:
                if langs is None or lang in langs:
                    target = t
                    break
            if target is not None and target.startswith("@"):
                if target not in labels[lang]:
                    raise DataError(key_path, keys[name].line,
                                    f"language '{lang}' has no platform label '{target}'")
                result = labels[lang][target]
            elif target is not None:
                result = rename_params(text_of(lang, target, chain), keys[target], keys[name])
            elif lang != "en":
                result = text_of("en", name, chain)
            else:
                raise DataError(key_path, keys[name].line, f"'{name}' has no English text")
        resolved[lang][name] = result
        return result

    for lang in LANGUAGES:
        for name in keys:
            text_of(lang, name, [])
    return resolved


def cpp_string(text):
    out = []
    for ch in text.encode("utf-8"):
        if ch == 0x22:
            out.append('\\"')
        elif ch == 0x5C:
            out.append("\\\\")
        elif ch == 0x0A:
            out.append("\\n")
        elif 0x20 <= ch < 0x7F and ch != 0x3F:  # '?' escaped against trigraph warnings
            out.append(chr(ch))
        else:
            out.append(f"\\{ch:03o}")
    return '"' + "".join(out) + '"'


def class_name(lang):
    return "AppLocalizations" + lang[0].upper() + lang[1:]


def signature(key):
    return ", ".join(f"{TYPES[t]} {p}" for p, t in key.params)


def emit_header(keys):
    lines = [
        "// Generated by tools/l10n_gen from app/l10n/data. Do not edit.",
        "#pragma once",
        "",
        "#include \"l10n/app_localizations_base.h\"",
        "",
        "#include <functional>",
        "#include <memory>",
        "",
        "class QObject;",
        "",
        "namespace quillmere {",
        "",
        "enum class MessageKey : int {",
    ]
    lines += [f"    {name}," for name in keys]
    lines += [
        "};",
        f"inline constexpr int kMessageKeyCount = {len(keys)};",
        "// The key's name as the data files spell it.",
        "const char* messageKeyName(MessageKey key);",
        "// True for a key whose English text serves every language.",
        "bool messageKeyIsSameInAllLanguages(MessageKey key);",
        "",
        "// The text catalogue of one language: one member per key. Instances are immutable and",
        "// made by lookupAppLocalizations as shared pointers, so code without a widget (print,",
        "// messages after an operation) can keep one alive; read on the UI thread.",
        "class AppLocalizations : public AppLocalizationsBase,",
        "                         public std::enable_shared_from_this<AppLocalizations> {",
        "public:",
        "    // The catalogue of the localisation scope above `context`, or null outside every scope.",
        "    static std::shared_ptr<const AppLocalizations> of(const QObject* context);",
        "",
    ]
    for name, key in keys.items():
        lines.append(f"    QString {name}({signature(key)}) const;")
    lines.append("")
    lines.append("    // Function values bound to this instance; they keep it alive.")
    for name, key in keys.items():
        if key.function:
            ptype = TYPES[key.params[0][1]]
            lines.append(f"    std::function<QString({ptype})> {name}Function() const;")
    lines += [
        "",
        "protected:",
        "    using AppLocalizationsBase::AppLocalizationsBase;",
        "};",
        "",
    ]
    for lang in LANGUAGES:
        lines += [
            f"class {class_name(lang)} final : public AppLocalizations {{",
            "public:",
            f"    explicit {class_name(lang)}(const QString& locale = QStringLiteral(\"{lang}\"));",
            "};",
            "",
        ]
    lines += [
        "// A language of the catalogue and the maker of its class.",
        "struct CatalogueLanguage {",
        "    const char16_t* code;",
        "    std::shared_ptr<const AppLocalizations> (*make)(const QString& locale);",
        "};",
        f"inline constexpr int kCatalogueLanguageCount = {len(LANGUAGES)};",
        "// One entry per data file, by language code in ascending order.",
        "extern const CatalogueLanguage kCatalogueLanguages[kCatalogueLanguageCount];",
        "",
        "}  // namespace quillmere",
        "",
    ]
    return "\n".join(lines)


def source_prologue():
    return [
        "// Generated by tools/l10n_gen from app/l10n/data. Do not edit.",
        "#include \"l10n/app_localizations.h\"",
        "",
        "namespace quillmere {",
        "",
    ]


def emit_members(keys):
    lines = source_prologue()
    for name, key in keys.items():
        lines.append(f"QString AppLocalizations::{name}({signature(key)}) const {{")
        if not key.params:
            lines.append(f"    return textOf(int(MessageKey::{name}));")
        else:
            args = ", ".join(f"MessageArg(u\"{p}\", {p})" for p, _ in key.params)
            lines.append(f"    const MessageArg args[] = {{{args}}};")
            lines.append(f"    return formatKey(int(MessageKey::{name}), args);")
        lines.append("}")
        lines.append("")
    lines.append("const char* messageKeyName(MessageKey key) {")
    lines.append("    static const char* const kNames[kMessageKeyCount] = {")
    lines += [f"        \"{name}\"," for name in keys]
    lines += [
        "    };",
        "    const int index = int(key);",
        "    return index >= 0 && index < kMessageKeyCount ? kNames[index] : \"\";",
        "}",
        "",
        "bool messageKeyIsSameInAllLanguages(MessageKey key) {",
    ]
    same = [name for name, key in keys.items() if key.same]
    if same:
        lines.append("    switch (key) {")
        lines += [f"    case MessageKey::{name}:" for name in same]
        lines += ["        return true;", "    default:", "        return false;", "    }"]
    else:
        lines.append("    return false;")
    lines += ["}", ""]
    for name, key in keys.items():
        if key.function:
            ptype = TYPES[key.params[0][1]]
            pname = key.params[0][0]
            lines += [
                f"std::function<QString({ptype})> AppLocalizations::{name}Function() const {{",
                f"    return [self = shared_from_this()]({ptype} {pname}) "
                f"{{ return self->{name}({pname}); }};",
                "}",
                "",
            ]
    lines += [
        "namespace {",
        "template <typename LanguageClass>",
        "std::shared_ptr<const AppLocalizations> make(const QString& locale) {",
        "    return std::make_shared<const LanguageClass>(locale);",
        "}",
        "}  // namespace",
        "",
        "const CatalogueLanguage kCatalogueLanguages[kCatalogueLanguageCount] = {",
    ]
    lines += [f"    {{u\"{lang}\", &make<{class_name(lang)}>}}," for lang in LANGUAGES]
    lines += ["};", "", "}  // namespace quillmere", ""]
    return "\n".join(lines)


def emit_language(lang, keys, resolved):
    english = resolved["en"]
    table = "kMessages" + lang[0].upper() + lang[1:]
    lines = source_prologue()
    if lang == "en":
        lines.append("extern const char* const kMessagesEn[kMessageKeyCount];")
        lines.append("const char* const kMessagesEn[kMessageKeyCount] = {")
        lines += [f"    {cpp_string(english[name])}," for name in keys]
    else:
        lines.append("namespace {")
        lines.append("// nullptr: the English text.")
        lines.append(f"const char* const {table}[kMessageKeyCount] = {{")
        for name in keys:
            text = resolved[lang][name]
            lines.append(f"    {cpp_string(text) if text != english[name] else 'nullptr'},")
        lines.append("};")
        lines.append("}  // namespace")
        lines.append("extern const char* const kMessagesEn[kMessageKeyCount];")
    if lang == "en":
        lines.append("};")
    lines += [
        "",
        f"{class_name(lang)}::{class_name(lang)}(const QString& locale)",
        f"    : AppLocalizations(locale, {table}, kMessagesEn, kMessageKeyCount) {{}}",
        "",
        "}  // namespace quillmere",
        "",
    ]
    return "\n".join(lines)


def write_file(path, content):
    # Left alone when unchanged, so what includes it is not recompiled; the build keeps a stamp
    # of its own to know this ran.
    if path.exists() and path.read_text(encoding="utf-8") == content:
        return
    path.write_text(content, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--download-url", required=True)
    args = parser.parse_args()
    LANGUAGES[:] = sorted(path.stem for path in args.data.glob("*.msg"))
    try:
        if "en" not in LANGUAGES:
            raise DataError(args.data / "en.msg", 0, "the English file is missing")
        key_path = args.data / "keys.txt"
        keys = parse_keys(key_path)
        catalogues, labels = {}, {}
        for lang in LANGUAGES:
            texts, plat = parse_language(args.data / f"{lang}.msg", keys)
            texts = {k: (t.replace("%DOWNLOAD_URL%", args.download_url), n)
                     for k, (t, n) in texts.items()}
            catalogues[lang], labels[lang] = texts, plat
        resolved = resolve(keys, catalogues, labels, key_path)
    except DataError as error:
        print(error, file=sys.stderr)
        return 1
    out = args.out / "l10n"
    out.mkdir(parents=True, exist_ok=True)
    write_file(out / "app_localizations.h", emit_header(keys))
    write_file(out / "app_localizations.cpp", emit_members(keys))
    for lang in LANGUAGES:
        write_file(out / f"app_localizations_{lang}.cpp", emit_language(lang, keys, resolved))
    return 0


if __name__ == "__main__":
    sys.exit(main())

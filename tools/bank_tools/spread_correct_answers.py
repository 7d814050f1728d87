#!/usr/bin/env python3
"""Reorders the stored answers of choice questions so that the correct ones do not
always come first. Authors tend to write the right answer first; a student who turns
off answer shuffling (or reads the flash cards) should not be able to learn that.

The order is derived from the stem and the answer texts alone, so running the tool
again changes nothing.
"no_reorder" questions, fill-ins and performance-based questions are left alone.
Only the `answers` and `correct` lines of a question are rewritten.

usage: spread_correct_answers.py FILE.toml...
"""
import hashlib
import re
import sys
import tomllib


def toml_string(s):
    out = ['"']
    for ch in s:
        if ch == '"':
            out.append('\\"')
        elif ch == '\\':
            out.append('\\\\')
        elif ch == '\n':
            out.append('\\n')
        elif ch == '\r':
            out.append('\\r')
        elif ch == '\t':
            out.append('\\t')
        elif ord(ch) < 0x20:
            out.append('\\u%04x' % ord(ch))
        else:
            out.append(ch)
    out.append('"')
    return ''.join(out)


def array_end(text, start):
    """Index just past the array that opens at text[start] == '['."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if text.startswith('"""', i) or text.startswith("'''", i):
            q = text[i:i + 3]
            j = i + 3
            while True:
                j = text.index(q, j)
                if q == '"""' and text[j - 1] == '\\' and text[j - 2] != '\\':
                    j += 1
                    continue
                break
            i = j + 3
            while i < len(text) and text[i] == q[0]:
                i += 1
            continue
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            continue
        if c == "'":
            i = text.index("'", i + 1) + 1
            continue
        if c == '#':
            i = text.index('\n', i)
            continue
        if c == '[':
            depth += 1
        elif c == ']':
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    raise ValueError('unterminated array')


def key_span(block, key):
    m = re.search(r'(?m)^' + key + r'\s*=\s*', block)
    if not m:
        return None
    return m.start(), array_end(block, m.end())


def spread(path):
    text = open(path, encoding='utf-8').read()
    questions = tomllib.loads(text)['question']
    starts = [m.start() for m in re.finditer(r'(?m)^\[\[question\]\]', text)]
    assert len(starts) == len(questions), path
    starts.append(len(text))
    pieces = [text[:starts[0]]]
    changed = 0
    for n, q in enumerate(questions):
        block = text[starts[n]:starts[n + 1]]
        style = q.get('style', '')
        if 'simulator' not in q and style in ('single_answer', 'multi_answer') and len(q['answers']) > 1:
            order = sorted(range(len(q['answers'])),
                           key=lambda i: hashlib.sha256((q['stem'] + '\0' + q['answers'][i]).encode()).hexdigest())
            answers = [q['answers'][i] for i in order]
            correct = sorted(order.index(c - 1) + 1 for c in q['correct'])
            a_start, a_end = key_span(block, 'answers')
            c_start, c_end = key_span(block, 'correct')
            new_answers = 'answers = [\n' + ''.join('  ' + toml_string(a) + ',\n' for a in answers) + ']'
            new_correct = 'correct = [' + ', '.join(str(c) for c in correct) + ']'
            edits = sorted([(a_start, a_end, new_answers), (c_start, c_end, new_correct)], reverse=True)
            for s, e, new in edits:
                block = block[:s] + new + block[e:]
            changed += 1
        pieces.append(block)
    result = ''.join(pieces)
    # The rewritten file must hold the same questions with the same correct answers.
    after = tomllib.loads(result)['question']
    for old, new in zip(questions, after):
        assert sorted(old['answers']) == sorted(new['answers'])
        assert sorted(old['answers'][c - 1] for c in old.get('correct', [])) == \
            sorted(new['answers'][c - 1] for c in new.get('correct', []))
    open(path, 'w', encoding='utf-8').write(result)
    return changed


for path in sys.argv[1:]:
    print(path, spread(path), 'questions reordered')

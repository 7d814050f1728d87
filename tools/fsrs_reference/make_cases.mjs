// Writes the reference table that tests/spaced_review/test_fsrs_reference.cpp replays.
// Each row is one review history (dates and ratings) and what ts-fsrs makes of it after
// its last review: the next interval in days, due date, stability, difficulty, reps,
// lapses and state. Options: default parameters, request retention 0.9, maximum interval
// 36500, fuzz off, short-term scheduling off (whole-day intervals only).
//
//   npm ci && node make_cases.mjs > ../../tests/fixtures/fsrs/reference_cases.tsv
import { fsrs, generatorParameters, createEmptyCard, State, FSRSVersion } from 'ts-fsrs';

const scheduler = fsrs(generatorParameters({ enable_fuzz: false, enable_short_term: false }));

// A small seeded generator, so that the table is the same on every run.
function mulberry32(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const day = 24 * 60 * 60 * 1000;
const start = Date.UTC(2026, 0, 5, 12, 0, 0);
const isoDate = (ms) => new Date(ms).toISOString().slice(0, 10);

// A history is a list of [days after the previous review, rating].
const fixed = [
  [[0, 1]], [[0, 2]], [[0, 3]], [[0, 4]],
  [[0, 3], [0, 3], [0, 1], [0, 4]],            // the same day again and again
  [[0, 1], [1, 1], [1, 1], [1, 1], [1, 1], [1, 1]],
  [[0, 4], [15, 4], [60, 4], [250, 4], [900, 4], [4000, 4], [20000, 4]],
  [[0, 3], [3, 3], [10, 3], [30, 3], [90, 1], [1, 3], [5, 2], [14, 3]],
  [[0, 2], [1, 2], [2, 2], [4, 2], [8, 2]],
  [[0, 3], [400, 3], [1, 1], [2000, 1]],        // reviews long overdue
  [[0, 1], [0, 2], [0, 3], [0, 4], [1, 1], [1, 4]],
];

const random = mulberry32(20261213);
const histories = [...fixed];
for (let h = 0; h < 40; h++) {
  const length = 1 + Math.floor(random() * 12);
  const history = [];
  let due = 0;
  for (let i = 0; i < length; i++) {
    const pick = random();
    const rating = pick < 0.25 ? 1 : pick < 0.4 ? 2 : pick < 0.85 ? 3 : 4;
    // Early, on time or late against the last interval, now and then the same day.
    const gap = i === 0 ? 0 : random() < 0.1 ? 0 : Math.max(0, Math.round(due * (0.3 + random() * 2.2)));
    history.push([gap, rating]);
    due = 1 + Math.floor(random() * 40) + (rating - 1) * 10 + due;
  }
  histories.push(history);
}

const stateName = { [State.New]: 'New', [State.Learning]: 'Learning', [State.Review]: 'Review', [State.Relearning]: 'Relearning' };

console.log(`# ${FSRSVersion}; fuzz off, short-term off, request retention 0.9, maximum interval 36500`);
console.log(['case', 'history', 'interval', 'due', 'stability', 'difficulty', 'reps', 'lapses', 'state'].join('\t'));
let number = 0;
const written = new Set();
for (const history of histories) {
  // Every prefix of a history is a row of its own.
  let card = createEmptyCard(new Date(start));
  let when = start;
  const steps = [];
  for (const [gap, rating] of history) {
    when += gap * day;
    card = scheduler.next(card, new Date(when), rating).card;
    steps.push(`${isoDate(when)}:${rating}`);
    const key = steps.join(' ');
    if (written.has(key)) continue;
    written.add(key);
    number++;
    console.log([number, steps.join(' '), card.scheduled_days, isoDate(card.due.getTime()),
      card.stability, card.difficulty, card.reps, card.lapses, stateName[card.state]].join('\t'));
  }
}

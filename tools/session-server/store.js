'use strict';
// The in-memory state of the development session server: users with their access tokens and
// properties, play sessions, and leaderboards (one per id, ranked by score, highest first).
// A user's score on board N is the numeric property "score_N".
const crypto = require('crypto');

class Store {
  constructor() {
    this.users = new Map();    // id -> { id, country, properties: {}, order }
    this.tokens = new Map();   // access token -> user id
    this.sessions = new Map(); // session id -> { userId, launchCount, reports, sessionTime, actions }
    this.boards = new Map();   // board id -> Map(user id -> { score, order })
    this.nextUser = 1;
    this.nextOrder = 1;
  }

  // The user of an access token; a new user (and token) when the token is unknown or empty.
  userForToken(token) {
    const known = typeof token === 'string' && this.tokens.get(token);
    if (known) return { user: this.users.get(known), token };
    const user = { id: `u${this.nextUser++}`, country: 'ZZ', properties: {} };
    this.users.set(user.id, user);
    const fresh = crypto.randomBytes(16).toString('hex');
    this.tokens.set(fresh, user.id);
    return { user, token: fresh };
  }

  user(id) { return this.users.get(id); }

  // One session per user and launch: reports of the same launch keep their id.
  session(userId, launchCount) {
    const id = `s-${userId}-${launchCount}`;
    if (!this.sessions.has(id)) this.sessions.set(id, { userId, launchCount, reports: 0 });
    return id;
  }

  setProperties(user, keyValues) {
    const changedBoards = [];
    for (const [key, value] of Object.entries(keyValues)) {
      if (typeof value !== 'string') continue;
      user.properties[key] = value;
      const m = /^score_(\d+)$/.exec(key);
      const score = Number(value);
      if (m && Number.isFinite(score)) {
        const boardId = Number(m[1]);
        if (!this.boards.has(boardId)) this.boards.set(boardId, new Map());
        this.boards.get(boardId).set(user.id, { score, order: this.nextOrder++ });
        changedBoards.push(boardId);
      }
    }
    return changedBoards;
  }

  // Users of a board, best first (an earlier score wins a tie).
  ranking(boardId) {
    const board = this.boards.get(boardId);
    if (!board) return [];
    return [...board.entries()]
      .map(([id, entry]) => ({ id, score: entry.score, order: entry.order }))
      .sort((a, b) => b.score - a.score || a.order - b.order);
  }

  // 1-based rank of a user on a board, 0 when not on it.
  rank(boardId, userId) {
    return this.ranking(boardId).findIndex((e) => e.id === userId) + 1;
  }

  // The shared UserInfo record; `keys` limits the properties returned (all when absent).
  userInfo(user, keys, boardId) {
    if (!user) return null;
    const properties = {};
    const wanted = Array.isArray(keys) ? keys.filter((k) => typeof k === 'string') : null;
    for (const [k, v] of Object.entries(user.properties))
      if (!wanted || wanted.includes(k)) properties[k] = v;
    return {
      id: user.id,
      rank: boardId === undefined ? 0 : this.rank(boardId, user.id),
      country: user.country,
      properties,
    };
  }
}

module.exports = { Store };

'use strict';
// The official JavaScript client's side of the Socket.IO throughput benchmark:
//   node bench-client.js URL COUNT
// Connects over a WebSocket, emits COUNT small "log" events, then asks the server for its counts
// (answered after every earlier event of this socket arrived), and prints one JSON line: the
// CPU microseconds and wall milliseconds from the first emit to that answer, and the count.
const { io } = require('socket.io-client');

const [url, countText] = process.argv.slice(2);
const count = Number(countText);
const target = new URL(url);
const socket = io(target.origin, { path: target.pathname, transports: ['websocket'], reconnection: false });

socket.on('connect', () => {
  const cpu = process.cpuUsage();
  const start = process.hrtime.bigint();
  for (let i = 0; i < count; i++) socket.emit('log', { level: String(i % 100), state: 'WIN', event: 'log_play' });
  socket.emit('server_counts');
  socket.on('server_counts', (counts) => {
    const used = process.cpuUsage(cpu);
    const wallMs = Number(process.hrtime.bigint() - start) / 1e6;
    console.log(JSON.stringify({ cpuMicros: used.user + used.system, wallMs, received: counts.log || 0 }));
    socket.close();
    process.exit(0);
  });
});
socket.on('connect_error', (e) => {
  console.error(`bench-client: ${e.message}`);
  process.exit(1);
});

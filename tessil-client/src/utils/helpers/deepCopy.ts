/** A copy through JSON text: dates become their ISO text, fields without a value are dropped. */
export function deepCopy<T>(value: T): T {
  return value === undefined ? value : (JSON.parse(JSON.stringify(value)) as T);
}
